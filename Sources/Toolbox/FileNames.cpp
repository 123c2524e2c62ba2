/*
 * Builds a file name or relative path in three passes: choose the character set, replace reserved
 * characters, then drop unwanted components at the ends and exact ".." components anywhere.
 */
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/Ascii.h"

#include <boost/algorithm/string/join.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <list>

namespace Tessark
{
namespace
{
constexpr const char* PARENT_FOLDER = "..";

char MapToSafeCharacter(char c, bool allowSlashes)
{
  if (c == '/' || c == '\\')
  {
    return allowSlashes ? '/' : ' ';
  }
  // Without the cast, the bytes of multibyte UTF-8 characters would be negative where char is
  // signed, and would turn into spaces.
  return static_cast<unsigned char>(c) < 0x20 || Ascii::IsOneOf(c, "\"*:<>?|") ? ' ' : c;
}

std::string ReplaceUnsafeCharacters(std::string_view text, bool allowSlashes)
{
  std::string result;
  for (const char c : text)
  {
    const char safe = MapToSafeCharacter(c, allowSlashes);
    if (!Ascii::IsOneOf(safe, " /") || result.empty() || result.back() != safe)
    {
      result += safe;
    }
  }
  return result;
}

// Stripping the spaces at the ends can uncover another leading slash or "..", as in "/ /etc" or
// "a/.. ", so each end is stripped and checked in turn until it holds.
std::string StripAndConfine(std::string_view path)
{
  std::vector<std::string> tokens;
  Toolbox::TokenizeString(tokens, path, '/');
  std::list<std::string> components(tokens.begin(), tokens.end());
  components.remove(PARENT_FOLDER);

  for (; !components.empty(); components.pop_front())
  {
    boost::algorithm::trim_left_if(components.front(), Ascii::IsSpace);
    if (!components.front().empty() && components.front() != PARENT_FOLDER)
    {
      break;
    }
  }
  for (; !components.empty(); components.pop_back())
  {
    boost::algorithm::trim_right_if(components.back(), Ascii::IsSpace);
    // Unlike at the front, an empty component may stay, so "a/" keeps its slash.
    if (components.back() != PARENT_FOLDER)
    {
      break;
    }
  }
  return boost::algorithm::join(components, "/");
}
}  // namespace

std::string Toolbox::NormalizePath(std::string_view utf8, bool allowUtf8, bool allowSlashes)
{
  // Invalid UTF-8 falls back to ASCII even when UTF-8 is allowed.
  const std::string text =
      allowUtf8 && IsValidUtf8(utf8) ? std::string(utf8) : ConvertToAscii(utf8);
  return StripAndConfine(ReplaceUnsafeCharacters(text, allowSlashes));
}
}  // namespace Tessark
