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

// What gives a value an even length, as the VR requires.
inline char GetPadding(const Vr& vr)
{
  return vr.isText && vr.name != "UI" ? ' ' : '\0';
}

inline void PadValue(std::string& value, const Vr& vr)
{
  if (value.size() % 2 != 0)
  {
    value += GetPadding(vr);
  }
}

// Pads the value. An empty one is left out, which GDCM writes alike: some versions copy from the
// pointer of an empty value.
inline gdcm::DataElement MakeElement(Tessark::DicomTag tag, const Vr& vr, std::string value)
{
  PadValue(value, vr);
  gdcm::DataElement element(ToGdcm(tag), 0, ToGdcm(vr));
  if (!value.empty())
  {
    element.SetByteValue(value.data(), static_cast<uint32_t>(value.size()));
  }
  return element;
}
}  // namespace TessarkPlugins
