#include "Sources/RestApi/RestApiPath.h"

#include "Sources/TessarkException.h"

namespace Tessark
{
RestApiPath::RestApiPath(const std::string& uri)
{
  Toolbox::SplitUriComponents(uri_, uri);

  hasTrailing_ = !uri_.empty() && uri_.back() == "*";
  if (hasTrailing_)
  {
    uri_.pop_back();
  }

  for (std::string& level : uri_)
  {
    std::string& wildcardName = components_.emplace_back();
    if (level.front() == '{' && level.back() == '}')
    {
      wildcardName = level.substr(1, level.size() - 2);
      level.clear();
    }
  }
}

bool RestApiPath::IsWildcardLevel(size_t level) const
{
  if (level >= uri_.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return uri_[level].empty();
}

const std::string& RestApiPath::GetWildcardName(size_t level) const
{
  if (!IsWildcardLevel(level))
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  return components_[level];
}

const std::string& RestApiPath::GetLevelName(size_t level) const
{
  if (IsWildcardLevel(level))
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  return uri_[level];
}

bool RestApiPath::Match(HttpToolbox::Arguments& components, UriComponents& trailing,
                        const UriComponents& uri) const
{
  if (uri.size() < uri_.size() || (uri.size() > uri_.size() && !hasTrailing_))
  {
    return false;
  }

  components.clear();
  trailing.clear();
  for (size_t level = 0; level < uri_.size(); level++)
  {
    if (!components_[level].empty())
    {
      components[components_[level]] = uri[level];
    }
    else if (uri[level] != uri_[level])
    {
      return false;
    }
  }

  Toolbox::TruncateUri(trailing, uri, uri_.size());
  return true;
}

bool RestApiPath::Match(HttpToolbox::Arguments& components, UriComponents& trailing,
                        const std::string& uriRaw) const
{
  UriComponents uri;
  Toolbox::SplitUriComponents(uri, uriRaw);
  return Match(components, trailing, uri);
}

bool RestApiPath::Match(const UriComponents& uri) const
{
  HttpToolbox::Arguments components;
  UriComponents trailing;
  return Match(components, trailing, uri);
}
}  // namespace Tessark
