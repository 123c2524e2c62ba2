#pragma once

#include <optional>
#include <string_view>

// The character classes of the C locale. Those of <cctype> follow the locale that the host process
// has set, and are undefined for a negative char.
namespace Tessark::Ascii
{
constexpr bool IsSpace(char c)
{
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool IsControl(char c)
{
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

constexpr bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

constexpr char ToUpper(char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ToLower(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsAlphanumeric(char c)
{
  return IsDigit(c) || (ToLower(c) >= 'a' && ToLower(c) <= 'z');
}

constexpr bool IsOneOf(char c, std::string_view candidates)
{
  return candidates.find(c) != std::string_view::npos;
}

constexpr std::optional<unsigned int> LookupHexadecimalDigit(char c)
{
  if (IsDigit(c))
  {
    return c - '0';
  }
  if (ToLower(c) >= 'a' && ToLower(c) <= 'f')
  {
    return ToLower(c) - 'a' + 10;
  }
  return std::nullopt;
}

// Without the characters at both ends for which isPadding holds.
template <typename Predicate>
constexpr std::string_view Trim(std::string_view text, Predicate isPadding)
{
  while (!text.empty() && isPadding(text.front()))
  {
    text.remove_prefix(1);
  }
  while (!text.empty() && isPadding(text.back()))
  {
    text.remove_suffix(1);
  }
  return text;
}
}  // namespace Tessark::Ascii
