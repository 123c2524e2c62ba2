#pragma once

#include "Plugin/Check/DataSet.h"

#include <gdcmDataElement.h>

#include <string>

namespace TessarkPlugins
{
inline gdcm::Tag ToGdcm(Tessark::DicomTag tag)
{
  return gdcm::Tag(tag.GetGroup(), tag.GetElement());
}

inline gdcm::VR ToGdcm(const Vr& vr)
{
  return gdcm::VR::GetVRType(vr.name.data());
}

// Pads the value to an even length, as its VR requires.
inline gdcm::DataElement MakeElement(Tessark::DicomTag tag, const Vr& vr, std::string value)
{
  if (value.size() % 2 != 0)
  {
    value += vr.isText && vr.name != "UI" ? ' ' : '\0';
  }
  gdcm::DataElement element(ToGdcm(tag), 0, ToGdcm(vr));
  element.SetByteValue(value.data(), static_cast<uint32_t>(value.size()));
  return element;
}
}  // namespace TessarkPlugins
