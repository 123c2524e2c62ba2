/*
 * Regroups bits between bytes and Base64 text: three bytes and four characters both hold 24. The
 * encoder and base64_decode_old gather a group in one word and slice it, while base64_decode
 * shifts characters through a running word. Both decoders read a table computed at compile time
 * from base64_chars.
 */
#include "Sources/base64.h"

#include <array>
#include <cstdint>

namespace Tessark
{
namespace
{
constexpr size_t GROUP_BYTES = 3;
constexpr size_t GROUP_CHARACTERS = 4;
// Covers what the rounded-down estimate misses: one byte reckons as 1 character but encodes to 4.
constexpr size_t SPARE_CAPACITY = 10;

// The 6-bit value of each byte of the alphabet, and -1 for the others.
constexpr std::array<int8_t, 256> decode_indexes = []
{
  std::array<int8_t, 256> indexes{};
  for (size_t byte = 0; byte < indexes.size(); byte++)
  {
    const size_t index = base64_chars.find(static_cast<char>(byte));
    indexes[byte] = index == base64_chars.npos ? -1 : static_cast<int8_t>(index);
  }
  return indexes;
}();

int GetIndex(char c)
{
  // A plain char may be negative, which would index before the table.
  return decode_indexes[static_cast<uint8_t>(c)];
}
}  // namespace

void base64_encode(std::string& result, std::string_view data)
{
  result.reserve(result.size() + data.size() * GROUP_CHARACTERS / GROUP_BYTES + SPARE_CAPACITY);

  for (size_t start = 0; start < data.size(); start += GROUP_BYTES)
  {
    const std::string_view group = data.substr(start, GROUP_BYTES);
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); i++)
    {
      bits |= static_cast<uint8_t>(group[i]) << (16 - 8 * i);
    }
    for (size_t i = 0; i < GROUP_CHARACTERS; i++)
    {
      // n bytes fill n + 1 characters, and '=' completes the group: the byte 0x4D gives 19 and 16,
      // so "TQ==".
      result += i <= group.size() ? base64_chars[bits >> (18 - 6 * i) & 0x3F] : '=';
    }
  }
}

void base64_decode(std::string& result, std::string_view data)
{
  result.reserve(result.size() + data.size() * GROUP_BYTES / GROUP_CHARACTERS + SPARE_CAPACITY);

  uint32_t bits = 0;
  unsigned int pending = 0;
  for (const char c : data)
  {
    const int index = GetIndex(c);
    if (index < 0)
    {
      return;
    }

    // Bits already written are not cleared: they shift out at the top, and the cast below drops
    // them.
    bits = bits << 6 | index;
    pending += 6;
    if (pending >= 8)
    {
      pending -= 8;
      result += static_cast<char>(bits >> pending);
    }
  }
}

void base64_decode_old(std::string& result, std::string_view data)
{
  data = data.substr(0, data.find_first_not_of(base64_chars));

  for (size_t start = 0; start < data.size(); start += GROUP_CHARACTERS)
  {
    const std::string_view group = data.substr(start, GROUP_CHARACTERS);
    uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); i++)
    {
      bits |= GetIndex(group[i]) << (18 - 6 * i);
    }
    // n characters hold n - 1 whole bytes, so a lone last one gives nothing.
    for (size_t i = 0; i + 1 < group.size(); i++)
    {
      result += static_cast<char>(bits >> (16 - 8 * i));
    }
  }
}
}  // namespace Tessark
