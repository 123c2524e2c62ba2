#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
using namespace std::string_literals;

TEST(ToolboxUri, EncodesAllButUnreservedCharacters)
{
  std::string result = "old";
  Toolbox::UriEncode(result, "~aZ-0_.9 /+%\xC3\xA9\0"s);
  EXPECT_EQ(result, "~aZ-0_.9%20%2F%2B%25%C3%A9%00");
  Toolbox::UriEncode(result, UriComponents{"a/b", "c d"});
  EXPECT_EQ(result, "a%2Fb/c%20d");
}

TEST(ToolboxUri, DecodesOnceAndKeepsStrayPercentSigns)
{
  const std::pair<std::string, std::string> cases[] = {
      {"a%20b+c", "a b c"}, {"%c3%A9", "\xC3\xA9"}, {"%2541%2B", "%41+"},
      {"%%41", "%A"},       {"100%", "100%"},       {"%4", "%4"},
      {"%4g%g4", "%4g%g4"}, {"%00", "\0"s},         {"", ""},
  };
  for (auto [text, expected] : cases)
  {
    Toolbox::UrlDecode(text);
    EXPECT_EQ(text, expected);
  }
}

TEST(ToolboxUri, SplitsAbsolutePathsWithoutEmptyComponents)
{
  UriComponents components = {"old"};
  for (const char* uri : {"/a/b", "/a/b/"})
  {
    Toolbox::SplitUriComponents(components, uri);
    EXPECT_EQ(components, (UriComponents{"a", "b"})) << uri;
  }
  Toolbox::SplitUriComponents(components, "/");
  EXPECT_TRUE(components.empty());

  for (const char* uri : {"", "a/b", "//", "/a//b", "/a//"})
  {
    EXPECT_RAISES(Toolbox::SplitUriComponents(components, uri), ErrorCode_UriSyntax) << uri;
  }
}

TEST(ToolboxUri, TruncatesAndFlattensFromAnyLevel)
{
  const std::tuple<size_t, UriComponents, const char*> cases[] = {
      {0, {"a", "b"}, "/a/b"}, {1, {"b"}, "/b"}, {2, {}, "/"}, {9, {}, "/"}};
  for (const auto& [level, truncated, flattened] : cases)
  {
    UriComponents result = {"old"};
    Toolbox::TruncateUri(result, {"a", "b"}, level);
    EXPECT_EQ(result, truncated);
    EXPECT_EQ(Toolbox::FlattenUri({"a", "b"}, level), flattened);
  }
}

TEST(ToolboxUri, ChildrenBeginWithWholeComponentsOfTheBase)
{
  EXPECT_TRUE(Toolbox::IsChildUri({}, {"a"}));
  EXPECT_TRUE(Toolbox::IsChildUri({"a"}, {"a"}));
  EXPECT_TRUE(Toolbox::IsChildUri({"a"}, {"a", "b"}));
  EXPECT_FALSE(Toolbox::IsChildUri({"a"}, {"ab"}));
  EXPECT_FALSE(Toolbox::IsChildUri({"a", "b"}, {"a"}));
}

TEST(ToolboxUri, JoinsWithOneSlashAtTheSeam)
{
  const char* const cases[][3] = {
      {"a", "b", "a/b"},       {"a/", "b", "a/b"}, {"a", "/b", "a/b"}, {"a/", "/b", "a/b"},
      {"a//", "//b", "a///b"}, {"", "/b", "/b"},   {"", "b", "b"},     {"a", "", "a"},
  };
  for (const auto& [base, uri, expected] : cases)
  {
    EXPECT_EQ(Toolbox::JoinUri(base, uri), expected);
  }
}

TEST(ToolboxUri, WritesAndReadsDataUris)
{
  std::string uri;
  Toolbox::EncodeDataUriScheme(uri, "text/plain", "foob");
  EXPECT_EQ(uri, "data:text/plain;base64,Zm9vYg==");

  std::string mime;
  std::string content;
  EXPECT_TRUE(Toolbox::DecodeDataUriScheme(mime, content, uri + "\0 not read"s));
  for (const char* bad : {"data:;base64,QQ==", "data:a/b,QQ==", "data:a/b;base64,QQ==\n",
                          " data:a/b;base64,QQ==", "data:a/b;charset=x;base64,QQ=="})
  {
    EXPECT_FALSE(Toolbox::DecodeDataUriScheme(mime, content, bad)) << bad;
  }
  EXPECT_EQ(mime, "text/plain");
  EXPECT_EQ(content, "foob");

  EXPECT_TRUE(Toolbox::DecodeDataUriScheme(mime, content, "DATA:A/b;BASE64,"));
  EXPECT_EQ(mime, "A/b");
  EXPECT_EQ(content, "");
}

TEST(ToolboxUri, LargeDataUrisDoNotExhaustTheMatcher)
{
  const std::string uri = "data:a/b;base64," + std::string(4'000'000, 'A');
  std::string mime;
  std::string content;
  EXPECT_FALSE(Toolbox::DecodeDataUriScheme(mime, content, uri + "!"));
  EXPECT_TRUE(Toolbox::DecodeDataUriScheme(mime, content, uri));
  EXPECT_TRUE(content == std::string(3'000'000, '\0'));
}
}  // namespace
}  // namespace Tessark
