/*
 * Takes query strings, request targets and cookie headers apart into names and values, and looks
 * values up by name. GetArguments is a sequence that keeps order and repeated names, whereas
 * Arguments holds one value for each name; CompileGetArguments turns the first into the second.
 * ParseGetArguments stores the text as it stands, without percent-decoding.
 */
#include "Sources/HttpServer/HttpToolbox.h"

#include "Sources/HttpServer/HeaderSyntax.h"

#include <algorithm>
#include <string_view>

namespace Tessark
{
void HttpToolbox::ParseGetArguments(GetArguments& result, const char* query)
{
  if (query == nullptr)
  {
    return;
  }

  for (const std::string& piece : HeaderSyntax::Cut(query, '&'))
  {
    // Only the first "=" separates: "a=b=c" gives "a" and "b=c". Without one, substr takes the
    // whole piece as the name.
    const size_t equal = piece.find('=');
    result.emplace_back(piece.substr(0, equal),
                        equal == std::string::npos ? "" : piece.substr(equal + 1));
  }
}

void HttpToolbox::ParseGetQuery(UriComponents& uri, GetArguments& getArguments, const char* query)
{
  const std::string_view target = query == nullptr ? "" : query;
  const size_t questionMark = target.find('?');

  Toolbox::SplitUriComponents(uri, target.substr(0, questionMark));
  if (questionMark == std::string_view::npos)
  {
    getArguments.clear();
  }
  else
  {
    // The query cannot be null here, since null was replaced by a text without a question mark.
    ParseGetArguments(getArguments, query + questionMark + 1);
  }
}

std::string HttpToolbox::GetArgument(const GetArguments& getArguments, const std::string& name,
                                     const std::string& defaultValue)
{
  // The first of several equal names wins.
  const auto found = std::find_if(getArguments.begin(), getArguments.end(),
                                  [&](const auto& argument) { return argument.first == name; });
  return found == getArguments.end() ? defaultValue : found->second;
}

std::string HttpToolbox::GetArgument(const Arguments& getArguments, const std::string& name,
                                     const std::string& defaultValue)
{
  const auto found = getArguments.find(name);
  return found == getArguments.end() ? defaultValue : found->second;
}

void HttpToolbox::CompileGetArguments(Arguments& compiled, const GetArguments& source)
{
  compiled.clear();
  for (const auto& [name, value] : source)
  {
    // The last value wins: "a=1&a=2" compiles to 2, although GetArgument on the source gives 1.
    compiled[name] = value;
  }
}

void HttpToolbox::ParseCookies(Arguments& result, const Arguments& httpHeaders)
{
  // Cleared before the headers are read, so the two arguments must be different maps.
  result.clear();
  for (const std::string& piece : HeaderSyntax::Cut(GetArgument(httpHeaders, "cookie", ""), ';'))
  {
    if (const auto cookie = HeaderSyntax::SplitPair(piece, '='))
    {
      result[cookie->first] = cookie->second;
    }
  }
}
}  // namespace Tessark
