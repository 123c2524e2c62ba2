/*
 * Maps URIs to handlers through a tree with one level of nodes for each level of the URI. A node
 * has named children, wildcard children, handlers for a URI that ends there and universal handlers
 * that also take whatever follows. Register creates the missing nodes on its way down. The lookup
 * tries the named child, then the wildcards, then the universal handlers of the node, until a
 * visitor accepts. The remaining methods walk the same tree to collect methods, directories, a
 * site map or all resources.
 */
#include "Sources/RestApi/RestApiHierarchy.h"

#include "Sources/RestApi/RestApiPath.h"
#include "Sources/TessarkException.h"

#include <json/value.h>

#include <algorithm>

namespace Tessark
{
namespace
{
// Answers false instead of raising when no handler is set, so a resource without the method can be
// passed over.
template <typename Call>
bool CallIfSet(void (*handler)(Call&), Call& call)
{
  if (handler == nullptr)
  {
    return false;
  }
  handler(call);
  return true;
}

UriComponents Extend(UriComponents path, const std::string& component)
{
  path.push_back(component);
  return path;
}

class AcceptedMethodsVisitor : public RestApiHierarchy::IVisitor
{
public:
  explicit AcceptedMethodsVisitor(std::set<HttpMethod>& methods) : methods_(methods) {}

  bool Visit(const RestApiHierarchy::Resource& resource, const UriComponents&, bool hasTrailing,
             const HttpToolbox::Arguments&, const UriComponents&) override
  {
    for (const HttpMethod method :
         {HttpMethod_Get, HttpMethod_Post, HttpMethod_Put, HttpMethod_Delete})
    {
      if (!hasTrailing && resource.HasHandler(method))
      {
        methods_.insert(method);
      }
    }
    // Declines each resource, so the lookup goes on through all matches and the methods add up: a
    // GET on a named level and a DELETE on a wildcard beside it are both found. Universal handlers
    // add nothing.
    return false;
  }

private:
  std::set<HttpMethod>& methods_;
};
}  // namespace

bool RestApiHierarchy::Resource::HasHandler(HttpMethod method) const
{
  switch (method)
  {
    case HttpMethod_Get:
      return getHandler_ != nullptr;

    case HttpMethod_Post:
      return postHandler_ != nullptr;

    case HttpMethod_Put:
      return putHandler_ != nullptr;

    case HttpMethod_Delete:
      return deleteHandler_ != nullptr;

    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

bool RestApiHierarchy::Resource::IsEmpty() const
{
  return !getHandler_ && !postHandler_ && !putHandler_ && !deleteHandler_;
}

bool RestApiHierarchy::Resource::Handle(RestApiGetCall& call) const
{
  return CallIfSet(getHandler_, call);
}

bool RestApiHierarchy::Resource::Handle(RestApiPostCall& call) const
{
  return CallIfSet(postHandler_, call);
}

bool RestApiHierarchy::Resource::Handle(RestApiPutCall& call) const
{
  return CallIfSet(putHandler_, call);
}

bool RestApiHierarchy::Resource::Handle(RestApiDeleteCall& call) const
{
  return CallIfSet(deleteHandler_, call);
}

// The type of the handler selects the overload and so the HTTP method. Handlers of different
// methods for one URI share one Resource.
void RestApiHierarchy::Register(const std::string& uri, GetHandler handler)
{
  GetOrCreateResource(uri).Register(handler);
}

void RestApiHierarchy::Register(const std::string& uri, PostHandler handler)
{
  GetOrCreateResource(uri).Register(handler);
}

void RestApiHierarchy::Register(const std::string& uri, PutHandler handler)
{
  GetOrCreateResource(uri).Register(handler);
}

void RestApiHierarchy::Register(const std::string& uri, DeleteHandler handler)
{
  GetOrCreateResource(uri).Register(handler);
}

RestApiHierarchy::Resource& RestApiHierarchy::GetOrCreateResource(const std::string& uri)
{
  const RestApiPath path(uri);

  RestApiHierarchy* node = this;
  for (size_t level = 0; level < path.GetLevelCount(); level++)
  {
    const bool isWildcard = path.IsWildcardLevel(level);
    Children& children = isWildcard ? node->wildcardChildren_ : node->children_;
    const std::string& name = isWildcard ? path.GetWildcardName(level) : path.GetLevelName(level);
    // Keeps a child that exists, so URIs with a common start share nodes. The levels a, wildcard
    // id and b lead through children_, wildcardChildren_ and children_ in turn.
    node = children.try_emplace(name, std::make_unique<RestApiHierarchy>()).first->second.get();
  }
  return path.IsUniversalTrailing() ? node->handlersWithTrailing_ : node->handlers_;
}

bool RestApiHierarchy::LookupResource(const UriComponents& uri, IVisitor& visitor) const
{
  return LookupResource(uri, visitor, 0, {});
}

// Searches depth first and backtracks: a branch in which no visitor accepts returns false, and the
// next candidate at this level gets its turn. `components` holds the wildcard values found above
// this level.
bool RestApiHierarchy::LookupResource(const UriComponents& uri, IVisitor& visitor, size_t level,
                                      const HttpToolbox::Arguments& components) const
{
  if (level == uri.size())
  {
    if (!handlers_.IsEmpty() && visitor.Visit(handlers_, uri, false, components, {}))
    {
      return true;
    }
  }
  else
  {
    const auto literal = children_.find(uri[level]);
    if (literal != children_.end() &&
        literal->second->LookupResource(uri, visitor, level + 1, components))
    {
      return true;
    }

    for (const auto& [name, child] : wildcardChildren_)
    {
      // Copied for each wildcard, so a branch that fails leaves no name behind for its siblings.
      HttpToolbox::Arguments extended = components;
      extended[name] = uri[level];
      if (child->LookupResource(uri, visitor, level + 1, extended))
      {
        return true;
      }
    }
  }

  // Comes last, so a more specific match below is offered first. It is also reached when the URI
  // ends at this very node.
  if (handlersWithTrailing_.IsEmpty())
  {
    return false;
  }
  UriComponents trailing;
  // For the URI a/b/c and a universal resource at level 1, the trailing part is b/c.
  Toolbox::TruncateUri(trailing, uri, level);
  return visitor.Visit(handlersWithTrailing_, uri, true, components, trailing);
}

void RestApiHierarchy::GetAcceptedMethods(std::set<HttpMethod>& methods,
                                          const UriComponents& uri) const
{
  AcceptedMethodsVisitor visitor(methods);
  // The result is of no use, as this visitor declines everything. The methods are added to the
  // set, which is not cleared first.
  LookupResource(uri, visitor);
}

bool RestApiHierarchy::GetDirectory(Json::Value& result, const UriComponents& uri) const
{
  return GetDirectory(result, uri, 0);
}

bool RestApiHierarchy::GetDirectory(Json::Value& result, const UriComponents& uri,
                                    size_t level) const
{
  if (level < uri.size())
  {
    const auto lists = [&](const Children::value_type& child)
    { return child.second->GetDirectory(result, uri, level + 1); };

    const auto literal = children_.find(uri[level]);
    // A named child that cannot be listed does not end the search, as a wildcard may still lead to
    // a node that can.
    return (literal != children_.end() && lists(*literal)) ||
           std::any_of(wildcardChildren_.begin(), wildcardChildren_.end(), lists);
  }

  // What lies below a wildcard or a universal handler has no fixed names, so no complete list can
  // be given. `result` is left as it was.
  if (!handlersWithTrailing_.IsEmpty() || !wildcardChildren_.empty())
  {
    return false;
  }
  result = Json::arrayValue;
  for (const auto& [name, child] : children_)
  {
    result.append(name);
  }
  return true;
}

void RestApiHierarchy::CreateSiteMap(Json::Value& target) const
{
  // Set before the children are added, so a leaf appears as an empty object and not as null. Nodes
  // without handlers appear too.
  target = Json::objectValue;
  for (const auto& [name, child] : children_)
  {
    child->CreateSiteMap(target[name]);
  }
  for (const auto& [name, child] : wildcardChildren_)
  {
    child->CreateSiteMap(target["<" + name + ">"]);
  }
}

// Visits each resource that has a handler, parents before children, and ignores the answer of the
// visitor, so acceptance does not end the walk.
void RestApiHierarchy::ExploreAllResources(IVisitor& visitor, const UriComponents& path,
                                           const std::set<std::string>& uriArguments) const
{
  HttpToolbox::Arguments components;
  for (const std::string& name : uriArguments)
  {
    components.emplace(name, "");
  }

  if (!handlers_.IsEmpty())
  {
    visitor.Visit(handlers_, path, false, components, {});
  }
  if (!handlersWithTrailing_.IsEmpty())
  {
    visitor.Visit(handlersWithTrailing_, path, true, components, {});
  }

  for (const auto& [name, child] : children_)
  {
    child->ExploreAllResources(visitor, Extend(path, name), uriArguments);
  }

  for (const auto& [name, child] : wildcardChildren_)
  {
    std::set<std::string> extended = uriArguments;
    // Arguments are keyed by name, so a second wildcard of the same name on one path would hide
    // the first. Siblings may share a name, as each branch extends its own copy of the set.
    if (!extended.insert(name).second)
    {
      throw TessarkException(ErrorCode_InternalError,
                             "Twice the same URI argument in a path: " + name);
    }
    child->ExploreAllResources(visitor, Extend(path, "{" + name + "}"), extended);
  }
}
}  // namespace Tessark
