#pragma once

#include "Sources/Toolbox.h"

#include <boost/noncopyable.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Tessark
{
// Query strings and cookies. Nothing is percent-decoded, and names are case-sensitive.
class HttpToolbox : private boost::noncopyable
{
public:
  // In the order of the query string, repeated names included.
  using GetArguments = std::vector<std::pair<std::string, std::string>>;

  // Also holds request headers, with their names in lower case.
  using Arguments = std::map<std::string, std::string>;

  // Appends one pair for each piece between "&", even an empty one, and none for a null query.
  static void ParseGetArguments(GetArguments& result, const char* query);

  // Splits "/path?arguments". The arguments are appended, but cleared when there is no "?". Raises
  // UriSyntax for a malformed path.
  static void ParseGetQuery(UriComponents& uri, GetArguments& getArguments, const char* query);

  // The first value of a repeated name.
  static std::string GetArgument(const GetArguments& getArguments, const std::string& name,
                                 const std::string& defaultValue);

  static std::string GetArgument(const Arguments& getArguments, const std::string& name,
                                 const std::string& defaultValue);

  // These two replace their result, in which the last value of a repeated name wins.
  static void CompileGetArguments(Arguments& compiled, const GetArguments& source);
  static void ParseCookies(Arguments& result, const Arguments& httpHeaders);
};
}  // namespace Tessark
