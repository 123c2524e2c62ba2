#pragma once

#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/Enumerations.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every reader of DICOM bytes must know, from DICOM PS3.10 section 7.1 and PS3.5 section 7.
namespace Tessark::ElementEncoding
{
constexpr std::size_t PREAMBLE_SIZE = 128;
constexpr std::string_view FILE_PREFIX = "DICM";
constexpr uint16_t META_GROUP = 0x0002;
constexpr uint32_t UNDEFINED_LENGTH = 0xffffffff;

constexpr uint16_t ITEM_GROUP = 0xfffe;
constexpr DicomTag ITEM(ITEM_GROUP, 0xe000);
constexpr DicomTag ITEM_DELIMITATION(ITEM_GROUP, 0xe00d);
constexpr DicomTag SEQUENCE_DELIMITATION(ITEM_GROUP, 0xe0dd);

constexpr std::size_t TAG_SIZE = 4;
constexpr std::size_t VR_SIZE = 2;

// The bytes before a value. With an implicit VR, and for items, the header is always short. A long
// header is a short one followed by a 32-bit length.
constexpr std::size_t SHORT_HEADER_SIZE = 8;
constexpr std::size_t LONG_LENGTH_SIZE = 4;

// Of the dataset. The meta information is always little-endian.
inline ByteCursor::Order GetByteOrder(DicomTransferSyntax transferSyntax)
{
  return transferSyntax == DicomTransferSyntax_BigEndianExplicit ? ByteCursor::Order::BigEndian
                                                                 : ByteCursor::Order::LittleEndian;
}

// Moves past the preamble and "DICM", or answers false and stays.
inline bool SkipFilePrefix(ByteCursor& cursor)
{
  ByteCursor rest = cursor;
  if (rest.GetRemainingSize() < PREAMBLE_SIZE + FILE_PREFIX.size())
  {
    return false;
  }
  rest.Skip(PREAMBLE_SIZE);
  if (rest.ReadBytes(FILE_PREFIX.size()) != FILE_PREFIX)
  {
    return false;
  }
  cursor = rest;
  return true;
}

inline DicomTag ReadTag(ByteCursor& cursor)
{
  const uint16_t group = cursor.ReadUint16();
  return DicomTag(group, cursor.ReadUint16());
}

// An unknown VR either raises ParameterOutOfRange or gives NotSupported, and is logged.
inline ValueRepresentation ReadVr(ByteCursor& cursor, bool throwIfUnsupported)
{
  return StringToValueRepresentation(std::string(cursor.ReadBytes(VR_SIZE)), throwIfUnsupported);
}

// Whether a 16-bit length follows the explicit VR, rather than two zero bytes and a 32-bit length.
inline bool HasShortHeader(ValueRepresentation vr)
{
  switch (vr)
  {
    case ValueRepresentation_AgeString:
    case ValueRepresentation_ApplicationEntity:
    case ValueRepresentation_AttributeTag:
    case ValueRepresentation_CodeString:
    case ValueRepresentation_Date:
    case ValueRepresentation_DateTime:
    case ValueRepresentation_DecimalString:
    case ValueRepresentation_FloatingPointDouble:
    case ValueRepresentation_FloatingPointSingle:
    case ValueRepresentation_IntegerString:
    case ValueRepresentation_LongString:
    case ValueRepresentation_LongText:
    case ValueRepresentation_PersonName:
    case ValueRepresentation_ShortString:
    case ValueRepresentation_ShortText:
    case ValueRepresentation_SignedLong:
    case ValueRepresentation_SignedShort:
    case ValueRepresentation_Time:
    case ValueRepresentation_UniqueIdentifier:
    case ValueRepresentation_UnsignedLong:
    case ValueRepresentation_UnsignedShort:
      return true;

    default:
      return false;
  }
}
}  // namespace Tessark::ElementEncoding
