/*
 * Runs the same checks on two substring matchers, one working on iterators and one on C strings,
 * with the standard library as reference. A matcher is built once from its pattern, then Apply
 * searches a text and remembers where the match lies. The position can be read only while the last
 * search succeeded, and it points into the caller's text, which must therefore stay alive.
 */
#include "Sources/HttpServer/CStringMatcher.h"
#include "Sources/HttpServer/StringMatcher.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
template <typename Matcher>
class Matchers : public testing::Test
{
};

using BothMatchers = testing::Types<StringMatcher, CStringMatcher>;
TYPED_TEST_SUITE(Matchers, BothMatchers, );

// Every text over the bytes 0 and 255, up to a length.
std::vector<std::string> ListTexts(size_t maxLength)
{
  std::vector<std::string> texts{""};
  // Extends the list while walking it, so texts come in order of length and the loop ends at the
  // first one of full length. A length of 2 gives 1 + 2 + 4 = 7 texts.
  for (size_t i = 0; texts[i].size() < maxLength; i++)
  {
    texts.push_back(texts[i] + '\0');
    texts.push_back(texts[i] + '\xff');
  }
  return texts;
}

TYPED_TEST(Matchers, FindWhatTheStandardLibraryFinds)
{
  for (const std::string& pattern : ListTexts(4))
  {
    TypeParam matcher(pattern);
    for (const std::string& text : ListTexts(7))
    {
      // An empty text never matches, not even an empty pattern, whereas find() would return 0 for
      // it.
      const size_t expected = text.empty() ? std::string::npos : text.find(pattern);
      ASSERT_EQ(matcher.Apply(text), expected != std::string::npos);
      if (matcher.IsValid())
      {
        ASSERT_EQ(&*matcher.GetMatchBegin(), &text[expected]);
        ASSERT_EQ(size_t(matcher.GetMatchEnd() - matcher.GetMatchBegin()), pattern.size());
      }
    }
  }
}

TYPED_TEST(Matchers, KeepTheirOwnCopyOfThePattern)
{
  std::string pattern = "abc";
  TypeParam matcher(pattern);
  // Overwrites the characters with as many others, so a matcher that only pointed to them would
  // now look for "xyz".
  pattern.replace(0, 3, "xyz");
  EXPECT_EQ(matcher.GetPattern(), "abc");
  EXPECT_TRUE(matcher.Apply("..abc.."));
  EXPECT_FALSE(matcher.Apply("..xyz.."));
}

TYPED_TEST(Matchers, HaveAPositionOnlyAfterAMatch)
{
  TypeParam matcher("abc");
  EXPECT_RAISES(matcher.GetMatchBegin(), ErrorCode_BadSequenceOfCalls);

  const std::string text = "abc";
  ASSERT_TRUE(matcher.Apply(text));
  EXPECT_RAISES(matcher.Apply(matcher.GetMatchEnd(), matcher.GetMatchBegin()),
                ErrorCode_ParameterOutOfRange);

  // A failed search also forgets the earlier match.
  EXPECT_FALSE(matcher.Apply(""));
  EXPECT_FALSE(matcher.IsValid());
  EXPECT_RAISES(matcher.GetMatchEnd(), ErrorCode_BadSequenceOfCalls);
}

TEST(StringMatcher, SearchesOnlyTheGivenRange)
{
  const std::string text = "xxabcabc";
  StringMatcher matcher("abc");
  // The range covers "bcab": the first "abc" starts before it and the second ends one byte after
  // it.
  EXPECT_FALSE(matcher.Apply(text.begin() + 3, text.end() - 1));
  EXPECT_RAISES(matcher.GetPointerBegin(), ErrorCode_BadSequenceOfCalls);

  ASSERT_TRUE(matcher.Apply(text.begin() + 3, text.end()));
  EXPECT_EQ(matcher.GetMatchBegin(), text.begin() + 5);
  EXPECT_EQ(matcher.GetPointerBegin(), text.data() + 5);
  EXPECT_EQ(matcher.GetPointerEnd(), text.data() + 8);
}
}  // namespace
}  // namespace Tessark
