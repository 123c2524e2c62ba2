#include "Sources/RestApi/RestApiHierarchy.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>
#include <json/value.h>

namespace Tessark
{
// Each call records the number of the handler that served it.
class RestApiGetCall
{
public:
  int servedBy = 0;
};

class RestApiPostCall : public RestApiGetCall
{
};

class RestApiPutCall : public RestApiGetCall
{
};

class RestApiDeleteCall : public RestApiGetCall
{
};

namespace
{
using testing::ElementsAre;

template <int number, typename Call = RestApiGetCall>
constexpr void (*SERVE)(Call&) = [](Call& call) { call.servedBy = number; };

UriComponents Split(const std::string& uri)
{
  UriComponents components;
  Toolbox::SplitUriComponents(components, uri);
  return components;
}

// Writes down each visit as "<GET handler> <uri> <name>=<value>... *<trailing>".
struct Recorder : RestApiHierarchy::IVisitor
{
  bool Visit(const RestApiHierarchy::Resource& resource, const UriComponents& uri, bool hasTrailing,
             const HttpToolbox::Arguments& components, const UriComponents& trailing) override
  {
    RestApiGetCall call;
    resource.Handle(call);

    std::string visit = std::to_string(call.servedBy) + " " + Toolbox::FlattenUri(uri);
    for (const auto& [name, value] : components)
    {
      visit += " " + name + "=" + value;
    }
    visits.push_back(hasTrailing ? visit + " *" + Toolbox::FlattenUri(trailing) : visit);
    return call.servedBy == stopAt;
  }

  int stopAt = -1;
  std::vector<std::string> visits;
};

class RestApiRoutes : public testing::Test
{
protected:
  RestApiRoutes()
  {
    root_.Register("/*", SERVE<6>);
    root_.Register("/a/*", SERVE<5>);
    root_.Register("/a/{y}", SERVE<4>);
    root_.Register("/a/{x}", SERVE<3>);
    root_.Register("/a/b/*", SERVE<2>);
    root_.Register("/a/b", SERVE<9>);
    root_.Register("/a/b", SERVE<1>);
  }

  RestApiHierarchy root_;
  Recorder recorder_;
};

TEST_F(RestApiRoutes, AreOfferedFromTheMostSpecificToTheLeast)
{
  EXPECT_FALSE(root_.LookupResource(Split("/a/b"), recorder_));
  EXPECT_THAT(recorder_.visits, ElementsAre("1 /a/b", "2 /a/b */", "3 /a/b x=b", "4 /a/b y=b",
                                            "5 /a/b */b", "6 /a/b */a/b"));

  recorder_.visits.clear();
  EXPECT_FALSE(root_.LookupResource(Split("/a/c/d"), recorder_));
  EXPECT_FALSE(root_.LookupResource(Split("/"), recorder_));
  EXPECT_THAT(recorder_.visits, ElementsAre("5 /a/c/d */c/d", "6 /a/c/d */a/c/d", "6 / */"));
}

TEST_F(RestApiRoutes, AreOfferedUntilOneIsTaken)
{
  for (recorder_.stopAt = 1; recorder_.stopAt <= 6; recorder_.stopAt++)
  {
    recorder_.visits.clear();
    EXPECT_TRUE(root_.LookupResource(Split("/a/b"), recorder_));
    EXPECT_THAT(recorder_.visits, testing::SizeIs(recorder_.stopAt));
  }
}

TEST_F(RestApiRoutes, AreAllExplored)
{
  root_.Register("/a/{x}/{z}/*", SERVE<7>);
  recorder_.stopAt = 6;
  root_.ExploreAllResources(recorder_, {}, {});
  EXPECT_THAT(recorder_.visits, ElementsAre("6 / */", "5 /a */", "1 /a/b", "2 /a/b */",
                                            "3 /a/{x} x=", "7 /a/{x}/{z} x= z= */", "4 /a/{y} y="));

  root_.Register("/a/{x}/{x}", SERVE<8>);
  EXPECT_RAISES(root_.ExploreAllResources(recorder_, {}, {}), ErrorCode_InternalError,
                "Twice the same URI argument in a path: x");
}

TEST_F(RestApiRoutes, AcceptTheMethodsOfExactTemplates)
{
  root_.Register("/a/{y}", SERVE<0, RestApiPostCall>);
  root_.Register("/a/b", SERVE<0, RestApiDeleteCall>);
  root_.Register("/listed/d", SERVE<0, RestApiPutCall>);
  const auto accepted = [&](const char* uri)
  {
    std::set<HttpMethod> methods;
    root_.GetAcceptedMethods(methods, Split(uri));
    return methods;
  };

  EXPECT_THAT(accepted("/a/b"), ElementsAre(HttpMethod_Get, HttpMethod_Post, HttpMethod_Delete));
  EXPECT_THAT(accepted("/a/c"), ElementsAre(HttpMethod_Get, HttpMethod_Post));
  EXPECT_THAT(accepted("/listed/d"), ElementsAre(HttpMethod_Put));
  EXPECT_THAT(accepted("/listed"), ElementsAre());
  EXPECT_THAT(accepted("/a/c/d"), ElementsAre());
}

TEST(RestApiHierarchy, ListsADirectoryOnlyWhereAllNamesAreKnown)
{
  RestApiHierarchy root;
  for (const char* uri : {"/tools/*", "/patients/all/*", "/patients/new/form",
                          "/patients/{id}/studies", "/patients/{name}/ignored"})
  {
    root.Register(uri, SERVE<1>);
  }
  const auto list = [&](const char* uri)
  {
    Json::Value result = "stale";
    std::string text = "none";
    if (root.GetDirectory(result, Split(uri)))
    {
      text = result.isArray() ? "" : "no array";
      for (const Json::Value& name : result)
      {
        text += name.asString() + ";";
      }
    }
    return text;
  };

  EXPECT_EQ(list("/"), "patients;tools;");
  EXPECT_EQ(list("/patients/new"), "form;");
  EXPECT_EQ(list("/patients/123"), "studies;");
  EXPECT_EQ(list("/patients/all"), "studies;");
  EXPECT_EQ(list("/patients/123/studies"), "");
  for (const char* uri : {"/patients", "/tools", "/unknown"})
  {
    EXPECT_EQ(list(uri), "none") << uri;
  }
}

TEST(RestApiHierarchy, MapsTheSite)
{
  RestApiHierarchy root;
  root.Register("/patients/{id}/studies", SERVE<1>);
  root.Register("/tools/*", SERVE<1>);
  EXPECT_RAISES(root.Register("relative", SERVE<1>), ErrorCode_UriSyntax);

  Json::Value expected;
  expected["patients"]["<id>"]["studies"] = Json::objectValue;
  expected["tools"] = Json::objectValue;

  Json::Value map = "stale";
  root.CreateSiteMap(map);
  EXPECT_EQ(map, expected);
}

template <typename Call>
void ExpectOnlyOwnMethodServed(HttpMethod own)
{
  RestApiHierarchy::Resource resource;
  Call call;
  EXPECT_TRUE(resource.IsEmpty());
  EXPECT_FALSE(resource.Handle(call));

  resource.Register(SERVE<1, Call>);
  EXPECT_FALSE(resource.IsEmpty());
  EXPECT_TRUE(resource.Handle(call));
  EXPECT_EQ(call.servedBy, 1);
  for (const auto method : {HttpMethod_Get, HttpMethod_Post, HttpMethod_Put, HttpMethod_Delete})
  {
    EXPECT_EQ(resource.HasHandler(method), method == own);
  }
}

TEST(RestApiResource, KeepsTheMethodsApart)
{
  ExpectOnlyOwnMethodServed<RestApiGetCall>(HttpMethod_Get);
  ExpectOnlyOwnMethodServed<RestApiPostCall>(HttpMethod_Post);
  ExpectOnlyOwnMethodServed<RestApiPutCall>(HttpMethod_Put);
  ExpectOnlyOwnMethodServed<RestApiDeleteCall>(HttpMethod_Delete);
  EXPECT_RAISES(RestApiHierarchy::Resource().HasHandler(HttpMethod(4)),
                ErrorCode_ParameterOutOfRange);
}
}  // namespace
}  // namespace Tessark
