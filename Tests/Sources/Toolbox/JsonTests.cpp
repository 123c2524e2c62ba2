/*
 * Checks the JSON helpers built on JsonCpp: parsing, writing, typed lookups and copying without
 * comments. Parsing reports a failure by a log entry and false, while the lookups raise. JsonCpp
 * attaches comments to values, so the tests look for them there or in the styled text.
 */
#include "Sources/Toolbox.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/ParseJson.h"

#include <gmock/gmock.h>

#include <sys/mman.h>
#include <unistd.h>

namespace Tessark
{
namespace
{
using Testing::ParseJson;

TEST(ToolboxJson, KeepsOrDropsComments)
{
  const std::string text = "{\n// note\n\"a\": 1}";
  Json::Value value;
  ASSERT_TRUE(Toolbox::ReadJson(value, text.data(), text.size()));
  EXPECT_TRUE(value["a"].hasComment(Json::commentBefore));
  ASSERT_TRUE(Toolbox::ReadJsonWithoutComments(value, text.data(), text.size()));
  EXPECT_FALSE(value["a"].hasComment(Json::commentBefore));
  EXPECT_EQ(value["a"], 1);
}

TEST(ToolboxJson, BadOrTooDeepTextsAreLoggedAndGiveFalse)
{
  // The brackets are balanced, so the depth alone is the reason to refuse this text.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  for (const std::string& text : {std::string(), std::string("{\"a\":"), deep})
  {
    const Testing::CapturedLog log;
    Json::Value value = "old";
    EXPECT_FALSE(Toolbox::ReadJson(value, text));
    EXPECT_FALSE(Toolbox::ReadJsonWithoutComments(value, text));
    EXPECT_EQ(value, "old");
    EXPECT_THAT(log.GetText(), testing::ContainsRegex("^E.*Cannot parse JSON: [A-Z*]"));
  }
}

// The sanitizers do not see into JsonCpp, so the text ends where an unreadable page begins.
TEST(ToolboxJson, DoesNotReadPastATextThatEndsWithACarriageReturn)
{
  const size_t pageSize = getpagesize();
  void* const pages = mmap(nullptr, 2 * pageSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_EQ(mprotect(pages, pageSize, PROT_READ | PROT_WRITE), 0);
  // The carriage return takes the last accessible byte, so a parser that looks for a line feed
  // after it would crash.
  char* const text = static_cast<char*>(pages) + pageSize - 2;
  std::copy_n("[\r", 2, text);

  Json::Value value;
  EXPECT_FALSE(Toolbox::ReadJson(value, text, 2));
  munmap(pages, 2 * pageSize);
}

TEST(ToolboxJson, WritesCompactOrIndentedByThree)
{
  // JsonCpp sorts members by name, so a comes out before b whatever the order of the input.
  const Json::Value value = ParseJson(R"({"b": "x", "a": 1})");
  std::string text;
  Toolbox::WriteFastJson(text, value);
  EXPECT_EQ(text, R"({"a":1,"b":"x"})");
  Toolbox::WriteStyledJson(text, value);
  EXPECT_EQ(text, "{\n   \"a\" : 1,\n   \"b\" : \"x\"\n}");
}

TEST(ToolboxJson, TypedLookupsFallBackOnlyWhenTheMemberIsAbsent)
{
  Json::Value json = ParseJson(
      R"({"text": "x", "flag": true, "one": 1, "minus": -1, "huge": 2147483648, "null": null})");
  // The parser gives a small number the signed type, so an unsigned 1 has to be set by code; it is
  // later refused for its type, not its size.
  json["unsigned"] = 1u;

  EXPECT_EQ(Toolbox::GetJsonStringField(json, "text", "d"), "x");
  EXPECT_EQ(Toolbox::GetJsonStringField(json, "absent", "d"), "d");
  EXPECT_TRUE(Toolbox::GetJsonBooleanField(json, "flag", false));
  EXPECT_TRUE(Toolbox::GetJsonBooleanField(json, "absent", true));
  EXPECT_EQ(Toolbox::GetJsonIntegerField(json, "minus", 7), -1);
  // An array has no named members, so the default applies instead of an error.
  EXPECT_EQ(Toolbox::GetJsonIntegerField(ParseJson("[1]"), "one", 7), 7);
  EXPECT_EQ(Toolbox::GetJsonUnsignedIntegerField(json, "one", 7), 1u);
  EXPECT_EQ(Toolbox::GetJsonUnsignedIntegerField(json, "absent", 2147483647), 2147483647u);

  // A null member is present, so it is a type error and the default is not used.
  EXPECT_RAISES(Toolbox::GetJsonStringField(json, "null", ""), ErrorCode_BadParameterType);
  EXPECT_RAISES(Toolbox::GetJsonBooleanField(json, "one", false), ErrorCode_BadParameterType);
  EXPECT_RAISES(Toolbox::GetJsonIntegerField(json, "unsigned", 0), ErrorCode_BadParameterType);
  // The value 2147483648 is one more than the largest 32-bit int.
  EXPECT_RAISES(Toolbox::GetJsonIntegerField(json, "huge", 0), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(Toolbox::GetJsonUnsignedIntegerField(json, "minus", 0),
                ErrorCode_ParameterOutOfRange);
  // The default is checked even though the member exists and would make it unnecessary.
  EXPECT_RAISES(Toolbox::GetJsonUnsignedIntegerField(json, "one", 2147483648u),
                ErrorCode_InternalError, "Default value too large to fit in a int");
}

TEST(ToolboxJson, CopyKeepsTypesAndDropsCommentsAtEveryDepth)
{
  // Holds what a careless copy could alter: the extreme 64-bit integers, a real number without a
  // fraction, a string with a zero byte, and empty containers.
  const Json::Value source = ParseJson(R"(/* note */ {
    /* note */ "a": [ /* note */ -9223372036854775808, 18446744073709551615, 1.0, null],
    "b": { /* note */ "c": "x\u0000y", "d": true, "e": [], "f": {}}})");
  // Without this, the last check could pass merely because the parser had dropped the notes.
  ASSERT_THAT(source.toStyledString(), testing::HasSubstr("note"));

  Json::Value copy = source;
  // Source and target are one object, so the target must not be cleared before the source has been
  // read.
  Toolbox::CopyJsonWithoutComments(copy, copy);
  EXPECT_EQ(copy, source);
  EXPECT_THAT(copy.toStyledString(), testing::Not(testing::HasSubstr("note")));
}
}  // namespace
}  // namespace Tessark
