/*
 * Translates DICOM value representations to their two-letter codes and back, and tells binary ones
 * from textual ones. The split into two tables is itself the classification:
 * IsBinaryValueRepresentation looks for the table that holds a value, and EnumerationToString uses
 * that answer to choose where to find the name. A new representation therefore belongs in exactly
 * one table.
 */
#include "Sources/Enumerations.h"
#include "Sources/Logging.h"
#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
constexpr Named<ValueRepresentation> TEXT_CODES[] = {
    {ValueRepresentation_ApplicationEntity, "AE"},
    {ValueRepresentation_AgeString, "AS"},
    {ValueRepresentation_CodeString, "CS"},
    {ValueRepresentation_Date, "DA"},
    {ValueRepresentation_DecimalString, "DS"},
    {ValueRepresentation_DateTime, "DT"},
    {ValueRepresentation_IntegerString, "IS"},
    {ValueRepresentation_LongString, "LO"},
    {ValueRepresentation_LongText, "LT"},
    {ValueRepresentation_PersonName, "PN"},
    {ValueRepresentation_ShortString, "SH"},
    {ValueRepresentation_ShortText, "ST"},
    {ValueRepresentation_Time, "TM"},
    {ValueRepresentation_UnlimitedCharacters, "UC"},
    {ValueRepresentation_UniqueIdentifier, "UI"},
    {ValueRepresentation_UniversalResource, "UR"},
    {ValueRepresentation_UnlimitedText, "UT"},
};

constexpr Named<ValueRepresentation> BINARY_CODES[] = {
    {ValueRepresentation_AttributeTag, "AT"},
    {ValueRepresentation_FloatingPointSingle, "FL"},
    {ValueRepresentation_FloatingPointDouble, "FD"},
    {ValueRepresentation_OtherByte, "OB"},
    {ValueRepresentation_OtherDouble, "OD"},
    {ValueRepresentation_OtherFloat, "OF"},
    {ValueRepresentation_OtherLong, "OL"},
    {ValueRepresentation_OtherWord, "OW"},
    {ValueRepresentation_SignedLong, "SL"},
    {ValueRepresentation_Sequence, "SQ"},
    {ValueRepresentation_SignedShort, "SS"},
    {ValueRepresentation_UnsignedLong, "UL"},
    {ValueRepresentation_Unknown, "UN"},
    {ValueRepresentation_UnsignedShort, "US"},
    {ValueRepresentation_OtherVeryLong, "OV"},
    {ValueRepresentation_SignedVeryLong, "SV"},
    {ValueRepresentation_UnsignedVeryLong, "UV"},
};
}  // namespace

const char* EnumerationToString(ValueRepresentation vr)
{
  // Must come first: this value is in neither table, so IsBinaryValueRepresentation would raise
  // for it.
  if (vr == ValueRepresentation_NotSupported)
  {
    return "Not supported";
  }
  return IsBinaryValueRepresentation(vr) ? NameOf(BINARY_CODES, vr) : NameOf(TEXT_CODES, vr);
}

ValueRepresentation StringToValueRepresentation(const std::string& text, bool throwIfUnsupported)
{
  if (const auto vr = LookupValue(TEXT_CODES, text))
  {
    return *vr;
  }
  // The codes of the two tables do not overlap, so the order of the searches does not affect the
  // result. "OB" misses the first table and is found here.
  if (const auto vr = LookupValue(BINARY_CODES, text))
  {
    return *vr;
  }

  const std::string message = "Unsupported value representation encountered: " + text;
  if (throwIfUnsupported)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange, message);
  }
  // Lenient callers get a value that IsBinaryValueRepresentation rejects, so they have to test for
  // it first. It differs from ValueRepresentation_Unknown, which is the regular code "UN" and
  // counts as binary.
  LOG(INFO) << message;
  return ValueRepresentation_NotSupported;
}

bool IsBinaryValueRepresentation(ValueRepresentation vr)
{
  if (LookupName(BINARY_CODES, vr) != nullptr)
  {
    return true;
  }
  if (LookupName(TEXT_CODES, vr) != nullptr)
  {
    return false;
  }
  // Raising keeps a value without a row from being taken for text.
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}
}  // namespace Tessark
