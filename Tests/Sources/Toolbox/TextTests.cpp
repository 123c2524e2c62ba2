#include "Sources/Toolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
using namespace std::string_literals;
using Strings = std::vector<std::string>;

TEST(ToolboxText, ChangesTheCaseOfAsciiLettersOnly)
{
  std::string result = "old";
  Toolbox::ToUpperCase(result, "@AZ[`az{\xC3\xA9");
  EXPECT_EQ(result, "@AZ[`AZ{\xC3\xA9");
  Toolbox::ToLowerCase(result, "@AZ[`az{\xC3\x89");
  EXPECT_EQ(result, "@az[`az{\xC3\x89");
}

TEST(ToolboxText, StripsWhiteSpaceAtBothEndsOnly)
{
  EXPECT_EQ(Toolbox::StripSpaces(" \t\n\v\f\ra b\r\n "), "a b");
  EXPECT_EQ(Toolbox::StripSpaces(" \t "), "");
  EXPECT_EQ(Toolbox::StripSpaces(""), "");
  EXPECT_EQ(Toolbox::StripSpaces("\xA0x \0"s), "\xA0x \0"s);
}

TEST(ToolboxText, RecognizesIntegers)
{
  for (const char* text : {" -12 ", "007", "123456789012345678901234567890"})
  {
    EXPECT_TRUE(Toolbox::IsInteger(text)) << text;
  }
  for (const char* text : {"", " ", "-", "--1", "+1", "1e3", "1.0", "1 2", "- 1"})
  {
    EXPECT_FALSE(Toolbox::IsInteger(text)) << text;
  }
}

TEST(ToolboxText, RecognizesPrefixes)
{
  EXPECT_TRUE(Toolbox::StartsWith("abc", "ab"));
  EXPECT_TRUE(Toolbox::StartsWith("", ""));
  EXPECT_FALSE(Toolbox::StartsWith("abc", "bc"));
  EXPECT_FALSE(Toolbox::StartsWith("ab", "abc"));
}

TEST(ToolboxText, RemovesOnePairOfDoubleQuotes)
{
  const std::pair<std::string, std::string> cases[] = {
      {"\"a\"", "a"}, {"\"\"a\"\"", "\"a\""}, {"\"", ""},     {"", ""},
      {"\"a", "\"a"}, {"a\"", "a\""},         {"'a'", "'a'"},
  };
  for (auto [text, expected] : cases)
  {
    Toolbox::RemoveSurroundingQuotes(text);
    EXPECT_EQ(text, expected);
  }
}

TEST(ToolboxText, SplittingDiffersFromTokenizingByOneEmptyLastToken)
{
  const std::tuple<const char*, Strings, Strings> cases[] = {
      {"", {""}, {}},
      {",a", {"", "a"}, {"", "a"}},
      {"a,,b,", {"a", "", "b", ""}, {"a", "", "b"}},
      {"a,,", {"a", "", ""}, {"a", ""}},
  };
  for (const auto& [text, tokenized, split] : cases)
  {
    SCOPED_TRACE(text);
    Strings result = {"old"};
    Toolbox::TokenizeString(result, text, ',');
    EXPECT_EQ(result, tokenized);
    Toolbox::SplitString(result, text, ',');
    EXPECT_EQ(result, split);
  }

  std::set<std::string> members = {"old"};
  Toolbox::SplitString(members, "b,,a,b,", ',');
  EXPECT_EQ(members, (std::set<std::string>{"", "a", "b"}));
}

TEST(ToolboxText, JoinsWithSeparatorsBetweenItemsOnly)
{
  std::string result = "old";
  Toolbox::JoinStrings(result, Strings{"", "b", "a"}, ", ");
  EXPECT_EQ(result, ", b, a");
  Toolbox::JoinStrings(result, std::set<std::string>{"b", "a"}, "/");
  EXPECT_EQ(result, "a/b");
  Toolbox::JoinStrings(result, Strings{}, "/");
  EXPECT_EQ(result, "");
}

TEST(ToolboxText, MasksControlCharactersForLogs)
{
  EXPECT_EQ(Toolbox::SanitizeForLogs("a\r\n\0\x1F\x7F \\\xC3\xA9"s), "a***** \\\xC3\xA9");
}

TEST(ToolboxText, ChecksAndNormalizesApplicationEntityTitles)
{
  EXPECT_TRUE(Toolbox::IsValidAet(" A TITLE OF MORE THAN 16 CHARACTERS "));
  for (const char* aet : {"", "   ", "A\\B", "A\tB", "A\x7F"})
  {
    EXPECT_FALSE(Toolbox::IsValidAet(aet)) << aet;
  }
  EXPECT_EQ(Toolbox::NormalizeAet(" A\tB\\C D\n "), "A*B*C D*");
}

TEST(ToolboxText, TurnsWildcardsIntoRegularExpressions)
{
  EXPECT_EQ(Toolbox::WildcardToRegularExpression("a?c*.dcm"), R"(a.c.*\.dcm)");
  EXPECT_EQ(Toolbox::WildcardToRegularExpression(R"(\^$|()[]+/{}-)"),
            R"(\\\^\$\|\(\)\[\]\+\/\{\}-)");
}
}  // namespace
}  // namespace Tessark
