#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/DicomFormat/ElementEncoding.h"
#include "Sources/ViewBytes.h"

#include <optional>
#include <string_view>

namespace Tessark
{
namespace
{
using namespace ElementEncoding;

struct LengthRule
{
  ValueRepresentation vr;
  uint32_t min;
  uint32_t max;
};

// A VR without a row may have any length.
constexpr LengthRule LENGTH_RULES[] = {
    {ValueRepresentation_AgeString, 4, 4},
    {ValueRepresentation_ApplicationEntity, 0, 16},
    {ValueRepresentation_AttributeTag, 4, 4},
    {ValueRepresentation_CodeString, 0, 16},
    {ValueRepresentation_Date, 0, 18},
    {ValueRepresentation_DateTime, 0, 54},
    {ValueRepresentation_DecimalString, 0, 16},
    {ValueRepresentation_FloatingPointDouble, 8, 8},
    {ValueRepresentation_FloatingPointSingle, 4, 4},
    {ValueRepresentation_IntegerString, 0, 12},
    {ValueRepresentation_LongString, 0, 64},
    {ValueRepresentation_LongText, 0, 10240},
    {ValueRepresentation_OtherDouble, 0, 0xfffffff8},
    {ValueRepresentation_OtherFloat, 0, 0xfffffffc},
    {ValueRepresentation_ShortString, 0, 16},
    {ValueRepresentation_ShortText, 0, 1024},
    {ValueRepresentation_SignedLong, 4, 4},
    {ValueRepresentation_SignedShort, 2, 2},
    {ValueRepresentation_SignedVeryLong, 8, 8},
    {ValueRepresentation_Time, 0, 28},
    {ValueRepresentation_UniqueIdentifier, 0, 64},
    {ValueRepresentation_UniversalResource, 0, 0xfffffffe},
    {ValueRepresentation_UnlimitedCharacters, 0, 0xfffffffe},
    {ValueRepresentation_UnlimitedText, 0, 0xfffffffe},
    {ValueRepresentation_UnsignedLong, 4, 4},
    {ValueRepresentation_UnsignedShort, 2, 2},
    {ValueRepresentation_UnsignedVeryLong, 8, 8},
};

// Three digits and a unit, as in "042Y".
bool IsAge(std::string_view value)
{
  return value.find_first_not_of("0123456789") == 3 && value.find_first_of("DWMY") == 3;
}

bool FitsVr(std::string_view value, ValueRepresentation vr)
{
  for (const LengthRule& rule : LENGTH_RULES)
  {
    if (rule.vr == vr && (value.size() < rule.min || value.size() > rule.max))
    {
      return false;
    }
  }
  return vr != ValueRepresentation_AgeString || IsAge(value);
}

std::optional<uint32_t> ReadLength(ValueRepresentation vr, ByteCursor& cursor)
{
  if (cursor.GetRemainingSize() < sizeof(uint16_t))
  {
    return std::nullopt;
  }
  const uint16_t lengthOrReserved = cursor.ReadUint16();
  if (HasShortHeader(vr))
  {
    return lengthOrReserved;
  }
  if (lengthOrReserved != 0 || cursor.GetRemainingSize() < LONG_LENGTH_SIZE)
  {
    return std::nullopt;
  }
  return cursor.ReadUint32();
}

bool ReadNextTag(DicomTag& tag, ValueRepresentation& vr, std::string_view& value,
                 ByteCursor& cursor)
{
  if (cursor.GetRemainingSize() < TAG_SIZE + VR_SIZE)
  {
    return false;
  }
  tag = ReadTag(cursor);
  vr = ReadVr(cursor, true);

  const std::optional<uint32_t> length = ReadLength(vr, cursor);
  if (!length || *length > cursor.GetRemainingSize())
  {
    return false;
  }
  value = cursor.ReadBytes(*length);
  if (!FitsVr(value, vr))
  {
    return false;
  }
  if (vr == ValueRepresentation_UniqueIdentifier && !value.empty() && value.back() == '\0')
  {
    value.remove_suffix(1);
  }
  return true;
}
}  // namespace

bool DicomMap::IsDicomFile(const void* dicom, std::size_t size)
{
  ByteCursor cursor(ViewBytes(dicom, size));
  return SkipFilePrefix(cursor);
}

bool DicomMap::ParseDicomMetaInformation(DicomMap& result, const void* dicom, std::size_t size)
{
  ByteCursor cursor(ViewBytes(dicom, size));
  if (!SkipFilePrefix(cursor))
  {
    return false;
  }
  result.Clear();

  DicomTag tag(0, 0);
  ValueRepresentation vr;
  std::string_view value;
  if (!ReadNextTag(tag, vr, value, cursor) || tag != DicomTag(META_GROUP, 0x0000) ||
      vr != ValueRepresentation_UnsignedLong)
  {
    return false;
  }
  const uint32_t groupLength = ByteCursor(value).ReadUint32();
  if (groupLength > cursor.GetRemainingSize())
  {
    return false;
  }

  // The cursor is not confined to the group: an element that begins in it is read whole.
  const std::size_t datasetSize = cursor.GetRemainingSize() - groupLength;
  while (cursor.GetRemainingSize() > datasetSize)
  {
    if (!ReadNextTag(tag, vr, value, cursor))
    {
      return false;
    }
    result.SetValue(tag, std::string(value), IsBinaryValueRepresentation(vr));
  }
  return true;
}
}  // namespace Tessark
