#pragma once

#include "Sources/HttpServer/HttpToolbox.h"
#include "Sources/Toolbox.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Tessark
{
// A URI template such as "/instances/{id}/frames/*": levels that are literal names or named
// wildcards, and optionally a last "*" that stands for any further components and is not a level.
class RestApiPath : private boost::noncopyable
{
public:
  // Raises UriSyntax unless the template is an absolute path without empty components.
  explicit RestApiPath(const std::string& uri);

  size_t GetLevelCount() const { return uri_.size(); }
  bool IsUniversalTrailing() const { return hasTrailing_; }

  // These three raise ParameterOutOfRange beyond the last level. Asking for the name of a level of
  // the other kind raises BadParameterType.
  bool IsWildcardLevel(size_t level) const;
  const std::string& GetWildcardName(size_t level) const;
  const std::string& GetLevelName(size_t level) const;

  // Gives the values of the wildcards and the components that "*" stands for. Both outputs are
  // meaningless without a match. Names are compared case-sensitively.
  bool Match(HttpToolbox::Arguments& components, UriComponents& trailing,
             const UriComponents& uri) const;

  // Raises UriSyntax for a malformed path.
  bool Match(HttpToolbox::Arguments& components, UriComponents& trailing,
             const std::string& uriRaw) const;

  bool Match(const UriComponents& uri) const;

private:
  UriComponents uri_;  // The literal name of each level, empty for a wildcard.
  bool hasTrailing_;
  std::vector<std::string> components_;  // The wildcard name of each level, empty for a literal.
};
}  // namespace Tessark
