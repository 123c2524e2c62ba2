#pragma once

#include <algorithm>
#include <string>

namespace TessarkPlugins
{
// GDCM throws bare text where it has no exception class: built with NDEBUG, each of its always-on
// assertions throws its message as a std::string, and some of its templates throw a string
// literal. So each catch of GDCM's failures takes both, with this as the reason, on one line.
inline std::string ExplainThrownText(const char* text)
{
  std::string reason = text == nullptr ? "" : text;
  reason.erase(reason.find_last_not_of(" \t\n\r") + 1);
  std::replace_if(
      reason.begin(), reason.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return reason.empty() ? "GDCM gives up without a word" : reason;
}
}  // namespace TessarkPlugins
