#include "Sources/RestApi/RestApiPath.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
TEST(RestApiPath, BindsWildcardsAndTrailingComponents)
{
  const struct
  {
    const char* path;
    const char* uri;
    HttpToolbox::Arguments components;
    UriComponents trailing;
  } cases[] = {{"/patients/{id}/studies", "/patients/123/studies", {{"id", "123"}}, {}},
               {"/{tool}/*", "/find/a/b", {{"tool", "find"}}, {"a", "b"}},
               {"/tools/*", "/tools", {}, {}},
               {"/a/{x}/{x}", "/a/1/2", {{"x", "2"}}, {}},
               {"/{a/b}/*/{", "/{a/b}/*/{", {}, {}},
               {"/", "/", {}, {}}};

  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.path);
    HttpToolbox::Arguments components{{"stale", ""}};
    UriComponents trailing{"stale"};
    EXPECT_TRUE(RestApiPath(c.path).Match(components, trailing, c.uri));
    EXPECT_EQ(components, c.components);
    EXPECT_EQ(trailing, c.trailing);
  }
}

TEST(RestApiPath, DoesNotMatchOtherUris)
{
  const std::pair<const char*, UriComponents> cases[] = {
      {"/a/b", {"a", "B"}}, {"/a/{x}", {"a"}},    {"/a/{x}", {"a", "b", "c"}},
      {"/tools/*", {}},     {"/*/a", {"x", "a"}}, {"/{}", {"a"}}};
  for (const auto& [path, uri] : cases)
  {
    EXPECT_FALSE(RestApiPath(path).Match(uri)) << path;
  }
}

TEST(RestApiPath, DescribesItsLevels)
{
  const RestApiPath path("/instances/{id}/*");
  EXPECT_EQ(path.GetLevelCount(), 2u);
  EXPECT_TRUE(path.IsUniversalTrailing());
  EXPECT_EQ(path.GetLevelName(0), "instances");
  EXPECT_EQ(path.GetWildcardName(1), "id");

  EXPECT_RAISES(path.GetWildcardName(0), ErrorCode_BadParameterType);
  EXPECT_RAISES(path.GetLevelName(1), ErrorCode_BadParameterType);
  EXPECT_RAISES(path.IsWildcardLevel(2), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(RestApiPath("/a//b"), ErrorCode_UriSyntax);
}
}  // namespace
}  // namespace Tessark
