/*
 * Builds the bytes of DICOM files in memory, so that a test can spell out its input one element at
 * a time. Two integer encoders do the low-level work; the tag encoder and the element builders
 * call them, and the file builders put the preamble and the group length in front of elements that
 * are already encoded. No argument is checked, so malformed files can be built as easily as valid
 * ones.
 */
#pragma once

#include "Sources/DicomFormat/DicomTag.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The pieces of little-endian DICOM files, from PS3.5 section 7 and PS3.10 section 7.1.
namespace Tessark::Testing
{
inline std::string Encode16(std::size_t number)
{
  // The braces make a string of exactly two chars, zero bytes included. Higher bits are dropped by
  // the casts: 0x12345 gives the bytes 45 23.
  return {static_cast<char>(number), static_cast<char>(number >> 8)};
}

inline std::string Encode32(std::size_t number)
{
  return Encode16(number) + Encode16(number >> 16);
}

inline std::string EncodeTag(const DicomTag& tag)
{
  return Encode16(tag.GetGroup()) + Encode16(tag.GetElement());
}

inline std::string ShortElement(const DicomTag& tag, const std::string& vr,
                                const std::string& value)
{
  return EncodeTag(tag) + vr + Encode16(value.size()) + value;
}

inline std::string LongHeader(const DicomTag& tag, const std::string& vr, std::size_t length,
                              uint16_t reserved = 0)
{
  // The length is written as given and no value is added, so a header can announce more or fewer
  // bytes than follow it.
  return EncodeTag(tag) + vr + Encode16(reserved) + Encode32(length);
}

inline std::string LongElement(const DicomTag& tag, const std::string& vr, const std::string& value)
{
  return LongHeader(tag, vr, value.size()) + value;
}

inline std::string ImplicitElement(const DicomTag& tag, const std::string& value)
{
  return EncodeTag(tag) + Encode32(value.size()) + value;
}

inline std::string FilePrefix()
{
  return std::string(128, 'p') + "DICM";
}

// All that comes before the meta elements.
inline std::string FileStart(std::size_t groupLength)
{
  // The group length counts only the bytes after this element.
  return FilePrefix() + ShortElement({0x0002, 0x0000}, "UL", Encode32(groupLength));
}

inline std::string FileWithMeta(const std::string& metaElements)
{
  return FileStart(metaElements.size()) + metaElements;
}
}  // namespace Tessark::Testing
