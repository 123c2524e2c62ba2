#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <algorithm>
#include <iterator>

namespace Tessark
{
namespace
{
constexpr char ESCAPE = 0x1B;

constexpr std::string_view ISO_2022_SHIFTS[] = {
    "\x0E",       // Shift out
    "\x0F",       // Shift in
    "\x1BN",      // Single shift two
    "\x1BO",      // Single shift three
    "\x1B|",      // Locking shift three, right
    "\x1B}",      // Locking shift two, right
    "\x1B~",      // Locking shift one, right
    "\x8E\x1BN",  // Single shift two, in its 8-bit and then its 7-bit form
    "\x8F\x1BO",  // Single shift three, likewise
};

bool IsBetween(char c, uint8_t first, uint8_t last)
{
  return static_cast<uint8_t>(c) >= first && static_cast<uint8_t>(c) <= last;
}

bool IsAsciiCharacter(char c)
{
  return IsBetween(c, 0x20, 0x7E) || c == '\n';
}

// The length of the shift code or escape sequence that starts a non-empty text; 0 when none does.
size_t MeasureIso2022Sequence(std::string_view text)
{
  for (const std::string_view shift : ISO_2022_SHIFTS)
  {
    if (Toolbox::StartsWith(text, shift))
    {
      return shift.size();
    }
  }

  if (text.front() != ESCAPE)
  {
    return 0;
  }

  // At least one intermediate byte, then the final byte.
  size_t last = 1;
  while (last < text.size() && IsBetween(text[last], 0x20, 0x2F))
  {
    last++;
  }
  return last > 1 && last < text.size() && IsBetween(text[last], 0x30, 0x7F) ? last + 1 : 0;
}
}  // namespace

bool Toolbox::IsAsciiString(const void* data, size_t size)
{
  return IsAsciiString(ViewBytes(data, size));
}

bool Toolbox::IsAsciiString(std::string_view s)
{
  return std::all_of(s.begin(), s.end(), IsAsciiCharacter);
}

std::string Toolbox::ConvertToAscii(std::string_view source)
{
  std::string result;
  std::copy_if(source.begin(), source.end(), std::back_inserter(result), IsAsciiCharacter);
  return result;
}

void Toolbox::RemoveIso2022EscapeSequences(std::string& dest, std::string_view src)
{
  std::string result;
  result.reserve(src.size());
  while (!src.empty())
  {
    if (const size_t length = MeasureIso2022Sequence(src))
    {
      src.remove_prefix(length);
    }
    else
    {
      result += src.front();
      src.remove_prefix(1);
    }
  }
  dest = std::move(result);
}
}  // namespace Tessark
