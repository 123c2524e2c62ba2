#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
struct Encoded
{
  std::string bytes;
  uint32_t codePoint;
  bool isValid;
};

// Both sides of every boundary of RFC 3629, section 4.
const Encoded CHARACTERS[] = {
    {"\x7F", 0x7F, true},
    {"\xC1\xBF", 0x7F, false},
    {"\xC2\x80", 0x80, true},
    {"\xDF\xBF", 0x7FF, true},
    {"\xE0\x9F\xBF", 0x7FF, false},
    {"\xE0\xA0\x80", 0x800, true},
    {"\xED\x9F\xBF", 0xD7FF, true},
    {"\xED\xA0\x80", 0xD800, false},
    {"\xED\xBF\xBF", 0xDFFF, false},
    {"\xEE\x80\x80", 0xE000, true},
    {"\xF0\x8F\xBF\xBF", 0xFFFF, false},
    {"\xF0\x90\x80\x80", 0x10000, true},
    {"\xF4\x8F\xBF\xBF", 0x10FFFF, true},
    {"\xF4\x90\x80\x80", 0x110000, false},
};

TEST(ToolboxUtf8, ValidationChecksRangesWhereDecodingChecksOnlyThePattern)
{
  EXPECT_TRUE(Toolbox::IsValidUtf8(""));
  for (const Encoded& character : CHARACTERS)
  {
    SCOPED_TRACE(testing::PrintToString(character.bytes));
    const std::string text = "x" + character.bytes + "y";
    EXPECT_EQ(Toolbox::IsValidUtf8(text), character.isValid);
    EXPECT_EQ(Toolbox::SanitizeUtf8(text, "?"), character.isValid ? text : "x?y");

    uint32_t codePoint = 0;
    size_t length = 0;
    Toolbox::Utf8ToUnicodeCharacter(codePoint, length, text, 1);
    EXPECT_EQ(codePoint, character.codePoint);
    EXPECT_EQ(length, character.bytes.size());
  }
}

TEST(ToolboxUtf8, RefusesBrokenPatterns)
{
  uint32_t codePoint = 0;
  size_t length = 0;
  for (const char* text : {"\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3(", "\xF0\x9F\x98\xC0",
                           "\xF8\x88\x80\x80\x80", "\xFF"})
  {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(Toolbox::IsValidUtf8(text));
    EXPECT_RAISES(Toolbox::Utf8ToUnicodeCharacter(codePoint, length, text, 0),
                  ErrorCode_BadFileFormat, "Invalid UTF-8 string");
  }
  EXPECT_RAISES(Toolbox::Utf8ToUnicodeCharacter(codePoint, length, "a", 1),
                ErrorCode_ParameterOutOfRange);
}

TEST(ToolboxUtf8, SanitizingReplacesEachBrokenCharacterOnce)
{
  EXPECT_EQ(Toolbox::SanitizeUtf8("A\xC3(B", "<>"), "A<>(B");
  EXPECT_EQ(Toolbox::SanitizeUtf8("\x80\x80\x80z\xE2\x82", "?"), "?z?");
  EXPECT_EQ(Toolbox::SanitizeUtf8("\xFF\xFF\xC3\xA9", "?"), "??\xC3\xA9");
}
}  // namespace
}  // namespace Tessark
