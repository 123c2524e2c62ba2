#include "Sources/Toolbox.h"
#include "Sources/Toolbox/Ascii.h"

#include <boost/algorithm/string/join.hpp>

#include <algorithm>

namespace Tessark
{
namespace
{
bool IsForbiddenInAet(char c)
{
  return c == '\\' || Ascii::IsControl(c);
}

std::string Mask(std::string_view text, bool (*isMasked)(char))
{
  std::string result(text);
  std::replace_if(result.begin(), result.end(), isMasked, '*');
  return result;
}
}  // namespace

void Toolbox::ToUpperCase(std::string& s)
{
  std::transform(s.begin(), s.end(), s.begin(), Ascii::ToUpper);
}

void Toolbox::ToLowerCase(std::string& s)
{
  std::transform(s.begin(), s.end(), s.begin(), Ascii::ToLower);
}

void Toolbox::ToUpperCase(std::string& result, std::string_view source)
{
  result = source;
  ToUpperCase(result);
}

void Toolbox::ToLowerCase(std::string& result, std::string_view source)
{
  result = source;
  ToLowerCase(result);
}

std::string Toolbox::StripSpaces(std::string_view source)
{
  return std::string(Ascii::Trim(source, Ascii::IsSpace));
}

bool Toolbox::IsInteger(std::string_view str)
{
  std::string_view digits = Ascii::Trim(str, Ascii::IsSpace);
  if (StartsWith(digits, "-"))
  {
    digits.remove_prefix(1);
  }
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), Ascii::IsDigit);
}

bool Toolbox::StartsWith(std::string_view str, std::string_view prefix)
{
  return str.substr(0, prefix.size()) == prefix;
}

void Toolbox::RemoveSurroundingQuotes(std::string& value)
{
  if (!value.empty() && value.front() == '"' && value.back() == '"')
  {
    value.pop_back();
    value.erase(0, 1);
  }
}

void Toolbox::TokenizeString(std::vector<std::string>& result, std::string_view value,
                             char separator)
{
  std::vector<std::string> tokens;
  tokens.reserve(std::count(value.begin(), value.end(), separator) + 1);
  for (size_t end = value.find(separator); end != value.npos; end = value.find(separator))
  {
    tokens.emplace_back(value.substr(0, end));
    value.remove_prefix(end + 1);
  }
  tokens.emplace_back(value);
  result = std::move(tokens);
}

void Toolbox::SplitString(std::vector<std::string>& result, std::string_view value, char separator)
{
  TokenizeString(result, value, separator);
  if (result.back().empty())
  {
    result.pop_back();
  }
}

void Toolbox::SplitString(std::set<std::string>& result, std::string_view value, char separator)
{
  std::vector<std::string> tokens;
  SplitString(tokens, value, separator);
  result = std::set<std::string>(tokens.begin(), tokens.end());
}

void Toolbox::JoinStrings(std::string& result, const std::vector<std::string>& source,
                          const char* separator)
{
  result = boost::algorithm::join(source, separator);
}

void Toolbox::JoinStrings(std::string& result, const std::set<std::string>& source,
                          const char* separator)
{
  result = boost::algorithm::join(source, separator);
}

std::string Toolbox::SanitizeForLogs(std::string_view text)
{
  return Mask(text, Ascii::IsControl);
}

bool Toolbox::IsValidAet(std::string_view aet)
{
  return aet.find_first_not_of(' ') != aet.npos &&
         std::none_of(aet.begin(), aet.end(), IsForbiddenInAet);
}

std::string Toolbox::NormalizeAet(std::string_view aet)
{
  return StripSpaces(Mask(aet, IsForbiddenInAet));
}

std::string Toolbox::WildcardToRegularExpression(std::string_view source)
{
  std::string result;
  for (const char c : source)
  {
    if (c == '?')
    {
      result += '.';
    }
    else if (c == '*')
    {
      result += ".*";
    }
    else if (Ascii::IsOneOf(c, "\\^.$|()[]+/{}"))
    {
      result += {'\\', c};
    }
    else
    {
      result += c;
    }
  }
  return result;
}
}  // namespace Tessark
