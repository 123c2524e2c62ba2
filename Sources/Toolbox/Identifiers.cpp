/*
 * Generates UUIDs and DICOM identifiers, and recognizes the text forms of UUIDs and SHA-1 digests
 * by comparing them with a shape, slot by slot.
 */
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/Ascii.h"
#include "Sources/ViewBytes.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace Tessark
{
namespace
{
constexpr std::string_view UUID_SHAPE = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
constexpr std::string_view SHA1_SHAPE = "xxxxxxxx-xxxxxxxx-xxxxxxxx-xxxxxxxx-xxxxxxxx";

bool HasShape(std::string_view text, std::string_view shape)
{
  const auto fits = [](char c, char slot)
  { return slot == 'x' ? Ascii::IsAlphanumeric(c) : c == slot; };
  // The form with both ends of each range also gives false when the lengths differ.
  return std::equal(text.begin(), text.end(), shape.begin(), shape.end(), fits);
}
}  // namespace

std::string Toolbox::GenerateUuid()
{
  uuid_t uuid;
  uuid_generate_random(uuid);

  // One more character for the NUL that uuid_unparse_lower() writes.
  char text[UUID_SHAPE.size() + 1];
  uuid_unparse_lower(uuid, text);
  return text;
}

bool Toolbox::IsUuid(std::string_view str)
{
  return HasShape(str, UUID_SHAPE);
}

bool Toolbox::StartsWithUuid(std::string_view str)
{
  const size_t length = UUID_SHAPE.size();
  // A text that is too short fails IsUuid() first, so str[length] is read only when it exists.
  return IsUuid(str.substr(0, length)) && (str.size() == length || Ascii::IsSpace(str[length]));
}

bool Toolbox::IsSHA1(const void* str, size_t size)
{
  return IsSHA1(ViewBytes(str, size));
}

bool Toolbox::IsSHA1(std::string_view s)
{
  const auto isPadding = [](char c) { return c == '\0' || Ascii::IsSpace(c); };
  return HasShape(Ascii::Trim(s, isPadding), SHA1_SHAPE);
}

std::string Toolbox::LargeHexadecimalToDecimal(std::string_view hex)
{
  std::string reversed = "0";  // Least significant digit first
  for (const char c : hex)
  {
    const std::optional<unsigned int> value = Ascii::LookupHexadecimalDigit(c);
    if (!value)
    {
      throw TessarkException(ErrorCode_ParameterOutOfRange, "Not an hexadecimal number");
    }

    // Multiplies the number so far by 16 and adds the new digit, in decimal. For "1F", the 1 gives
    // "1", then 15 + 1 * 16 = 31 leaves '1' and carries 3, stored reversed as "13". Leading zeros
    // add no digits, and an empty input gives "0".
    unsigned int carry = *value;
    for (char& digit : reversed)
    {
      carry += (digit - '0') * 16;
      digit = static_cast<char>('0' + carry % 10);
      carry /= 10;
    }
    for (; carry != 0; carry /= 10)
    {
      reversed += static_cast<char>('0' + carry % 10);
    }
  }
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string Toolbox::GenerateDicomPrivateUniqueIdentifier()
{
  std::string hex = GenerateUuid();
  // The conversion refuses hyphens. The 32 digits left make at most 39 decimal ones, so the UID
  // has at most 44 characters, within DICOM's limit of 64.
  hex.erase(std::remove(hex.begin(), hex.end(), '-'), hex.end());
  return "2.25." + LargeHexadecimalToDecimal(hex);
}
}  // namespace Tessark
