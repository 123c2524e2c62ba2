#pragma once

#include "Sources/Enumerations.h"
#include "Sources/HttpServer/HttpToolbox.h"
#include "Sources/Toolbox.h"

#include <boost/noncopyable.hpp>
#include <json/forwards.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Tessark
{
// Defined by the REST layer that uses the hierarchy, which only passes them on.
class RestApiGetCall;
class RestApiPostCall;
class RestApiPutCall;
class RestApiDeleteCall;

// The routing tree of a REST interface, with one node for each level of the registered RestApiPath
// templates. Several threads may read it at once while none registers.
class RestApiHierarchy : private boost::noncopyable
{
public:
  using GetHandler = void (*)(RestApiGetCall& call);
  using PostHandler = void (*)(RestApiPostCall& call);
  using PutHandler = void (*)(RestApiPutCall& call);
  using DeleteHandler = void (*)(RestApiDeleteCall& call);

  // The handlers of one template, at most one for each method.
  class Resource : private boost::noncopyable
  {
  public:
    void Register(GetHandler handler) { getHandler_ = handler; }
    void Register(PostHandler handler) { postHandler_ = handler; }
    void Register(PutHandler handler) { putHandler_ = handler; }
    void Register(DeleteHandler handler) { deleteHandler_ = handler; }

    // Raises ParameterOutOfRange for an unknown method.
    bool HasHandler(HttpMethod method) const;

    bool IsEmpty() const;

    // False when the method has no handler.
    bool Handle(RestApiGetCall& call) const;
    bool Handle(RestApiPostCall& call) const;
    bool Handle(RestApiPutCall& call) const;
    bool Handle(RestApiDeleteCall& call) const;

  private:
    GetHandler getHandler_ = nullptr;
    PostHandler postHandler_ = nullptr;
    PutHandler putHandler_ = nullptr;
    DeleteHandler deleteHandler_ = nullptr;
  };

  class IVisitor : private boost::noncopyable
  {
  public:
    virtual ~IVisitor() = default;

    // "hasTrailing" tells that the resource's template ends with "*", and "trailing" what that
    // stands for. "components" holds the values of the wildcards. True stops a lookup.
    virtual bool Visit(const Resource& resource, const UriComponents& uri, bool hasTrailing,
                       const HttpToolbox::Arguments& components, const UriComponents& trailing) = 0;
  };

  // Replaces any handler of the same template and method. Raises UriSyntax for a malformed
  // template.
  void Register(const std::string& uri, GetHandler handler);
  void Register(const std::string& uri, PostHandler handler);
  void Register(const std::string& uri, PutHandler handler);
  void Register(const std::string& uri, DeleteHandler handler);

  // Offers the resources that match until the visitor takes one. At each level, the literal name
  // comes first, then the wildcards by name, then "*".
  bool LookupResource(const UriComponents& uri, IVisitor& visitor) const;

  // Adds the methods of all matching templates, except those that end with "*". A directory listing
  // counts for no method.
  void GetAcceptedMethods(std::set<HttpMethod>& methods, const UriComponents& uri) const;

  // The sorted array of the names that may follow the URI. False when it leads nowhere, or when a
  // wildcard or "*" may follow too.
  bool GetDirectory(Json::Value& result, const UriComponents& uri) const;

  // Nested objects, with the member "<name>" for a wildcard.
  void CreateSiteMap(Json::Value& target) const;

  // Visits every resource whatever the visitor answers, with "{name}" for a wildcard in the URI and
  // an empty value for it. Start with an empty path and set. Raises InternalError for a template
  // that uses a wildcard name twice.
  void ExploreAllResources(IVisitor& visitor, const UriComponents& path,
                           const std::set<std::string>& uriArguments) const;

private:
  using Children = std::map<std::string, std::unique_ptr<RestApiHierarchy>>;

  Resource& GetOrCreateResource(const std::string& uri);

  // "level" is the index of the component that follows this node.
  bool LookupResource(const UriComponents& uri, IVisitor& visitor, size_t level,
                      const HttpToolbox::Arguments& components) const;
  bool GetDirectory(Json::Value& result, const UriComponents& uri, size_t level) const;

  Resource handlers_;
  Children children_;
  Children wildcardChildren_;
  Resource handlersWithTrailing_;
};
}  // namespace Tessark
