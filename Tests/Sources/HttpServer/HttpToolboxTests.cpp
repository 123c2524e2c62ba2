/*
 * Checks the parsing of request targets, query strings and cookies. A query first becomes a list
 * of pairs, which keeps order and repeated names, and can then be compiled into a map with one
 * value per name. Lookups work on both forms but can differ when a name is repeated.
 */
#include "Sources/HttpServer/HttpToolbox.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
using Arguments = HttpToolbox::Arguments;
using GetArguments = HttpToolbox::GetArguments;

TEST(HttpToolbox, SplitsAQueryWithoutDecodingIt)
{
  // Each "&" separates two arguments, even empty ones, so "a=1&&=2&" gives four. An empty query
  // gives one empty pair, while a null one gives none.
  const std::pair<const char*, GetArguments> cases[] = {
      {"a=1&b=&c", {{"a", "1"}, {"b", ""}, {"c", ""}}},
      {"a=1&&=2&", {{"a", "1"}, {"", ""}, {"", "2"}, {"", ""}}},
      {"x=a=b", {{"x", "a=b"}}},
      {"%41+ = %4", {{"%41+ ", " %4"}}},
      {"", {{"", ""}}},
      {nullptr, {}}};

  for (const auto& [query, expected] : cases)
  {
    GetArguments arguments;
    HttpToolbox::ParseGetArguments(arguments, query);
    EXPECT_EQ(arguments, expected);
  }
}

TEST(HttpToolbox, SplitsATargetAtItsFirstQuestionMark)
{
  UriComponents uri;
  GetArguments arguments{{"earlier", "0"}};
  // With a question mark, the new arguments are added after those already in the list; without
  // one, as below, the list is emptied.
  HttpToolbox::ParseGetQuery(uri, arguments, "/a/b?x=1?/y");
  EXPECT_EQ(uri, (UriComponents{"a", "b"}));
  EXPECT_EQ(arguments, (GetArguments{{"earlier", "0"}, {"x", "1?/y"}}));

  HttpToolbox::ParseGetQuery(uri, arguments, "/c");
  EXPECT_EQ(uri, UriComponents{"c"});
  EXPECT_EQ(arguments, GetArguments());

  // The element type is spelled out because nullptr would prevent its deduction.
  for (const char* target : std::initializer_list<const char*>{"", "?x=1", "a", "/a//b?x", nullptr})
  {
    EXPECT_RAISES(HttpToolbox::ParseGetQuery(uri, arguments, target), ErrorCode_UriSyntax);
  }
}

TEST(HttpToolbox, ARepeatedNameGivesItsFirstValueUntilCompiled)
{
  const GetArguments arguments{{"a", "1"}, {"a", "2"}};
  EXPECT_EQ(HttpToolbox::GetArgument(arguments, "a", "default"), "1");
  EXPECT_EQ(HttpToolbox::GetArgument(arguments, "A", "default"), "default");

  Arguments compiled{{"stale", ""}};
  // Empties the map first, then lets later values replace earlier ones, hence "2" where the list
  // gave "1".
  HttpToolbox::CompileGetArguments(compiled, arguments);
  EXPECT_EQ(HttpToolbox::GetArgument(compiled, "a", "default"), "2");
  EXPECT_EQ(HttpToolbox::GetArgument(compiled, "stale", "default"), "default");
}

TEST(HttpToolbox, ReadsCookies)
{
  Arguments cookies;
  // Spaces around names and values are trimmed, an entry without "=" is dropped, and the last t
  // wins, split at its first "=".
  HttpToolbox::ParseCookies(cookies, {{"cookie", " s = 1 ;t=0; u;;t=a=b"}});
  EXPECT_EQ(cookies, (Arguments{{"s", "1"}, {"t", "a=b"}}));

  HttpToolbox::ParseCookies(cookies, {{"set-cookie", "s=1"}});
  EXPECT_EQ(cookies, Arguments());
}
}  // namespace
}  // namespace Tessark
