#pragma once

#include "Sources/Toolbox.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the lists and pairs of HTTP headers are taken apart. Quotes protect no separator.
namespace Tessark::HeaderSyntax
{
inline std::string ToLowerCase(std::string text)
{
  Toolbox::ToLowerCase(text);
  return text;
}

// Keeps empty pieces, so there is always at least one.
inline std::vector<std::string> Cut(std::string_view text, char separator)
{
  std::vector<std::string> pieces;
  Toolbox::TokenizeString(pieces, text, separator);
  return pieces;
}

// What stands before and after the first separator, each without the white space around it. Nothing
// when there is no separator.
inline std::optional<std::pair<std::string, std::string>> SplitPair(std::string_view text,
                                                                    char separator)
{
  const size_t position = text.find(separator);
  if (position == std::string_view::npos)
  {
    return std::nullopt;
  }
  return std::pair(Toolbox::StripSpaces(text.substr(0, position)),
                   Toolbox::StripSpaces(text.substr(position + 1)));
}

// Splits "name=value" as SplitPair() does. Without "=", the value is empty.
inline std::pair<std::string, std::string> SplitParameter(std::string_view text)
{
  return SplitPair(text, '=').value_or(std::pair(Toolbox::StripSpaces(text), std::string()));
}
}  // namespace Tessark::HeaderSyntax
