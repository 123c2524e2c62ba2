#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <optional>

namespace Tessark
{
namespace
{
// The encodings of RFC 3629, by their lead byte.
struct Form
{
  uint8_t leadMask;
  uint8_t leadBits;
  size_t length;
  uint32_t minimum;  // A smaller code point has a shorter form.
};

constexpr Form FORMS[] = {
    {0x80, 0x00, 1, 0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

constexpr uint32_t FIRST_SURROGATE = 0xD800;
constexpr uint32_t LAST_SURROGATE = 0xDFFF;
constexpr uint32_t LAST_CODE_POINT = 0x10FFFF;

struct Character
{
  uint32_t codePoint;
  const Form* form;
};

bool IsContinuation(char byte)
{
  return (byte & 0xC0) == 0x80;
}

// The first character of a text that is not empty, judged by its bit pattern alone.
std::optional<Character> DecodeFirst(std::string_view text)
{
  const auto lead = static_cast<uint8_t>(text.front());
  for (const Form& form : FORMS)
  {
    if ((lead & form.leadMask) == form.leadBits && text.size() >= form.length)
    {
      uint32_t codePoint = lead & ~form.leadMask;
      for (const char byte : text.substr(1, form.length - 1))
      {
        if (!IsContinuation(byte))
        {
          return std::nullopt;
        }
        codePoint = codePoint << 6 | (byte & 0x3F);
      }
      return Character{codePoint, &form};
    }
  }
  return std::nullopt;
}

bool IsValidUtf8Character(size_t& characterLength, std::string_view text, size_t position)
{
  const std::optional<Character> character = DecodeFirst(text.substr(position));
  if (!character)
  {
    return false;
  }

  characterLength = character->form->length;
  const uint32_t codePoint = character->codePoint;
  return codePoint >= character->form->minimum && codePoint <= LAST_CODE_POINT &&
         (codePoint < FIRST_SURROGATE || codePoint > LAST_SURROGATE);
}
}  // namespace

bool Toolbox::IsValidUtf8(std::string_view s)
{
  for (size_t position = 0, length = 0; position < s.size(); position += length)
  {
    if (!IsValidUtf8Character(length, s, position))
    {
      return false;
    }
  }
  return true;
}

std::string Toolbox::SanitizeUtf8(std::string_view s, std::string_view replacement)
{
  std::string result;
  result.reserve(s.size());
  for (size_t position = 0, length = 0; position < s.size(); position += length)
  {
    if (IsValidUtf8Character(length, s, position))
    {
      result += s.substr(position, length);
    }
    else
    {
      result += replacement;
      length = 1;
      while (position + length < s.size() && IsContinuation(s[position + length]))
      {
        length++;
      }
    }
  }
  return result;
}

void Toolbox::Utf8ToUnicodeCharacter(uint32_t& unicode, size_t& length, std::string_view utf8,
                                     size_t position)
{
  if (position >= utf8.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  const std::optional<Character> character = DecodeFirst(utf8.substr(position));
  if (!character)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "Invalid UTF-8 string");
  }
  unicode = character->codePoint;
  length = character->form->length;
}
}  // namespace Tessark
