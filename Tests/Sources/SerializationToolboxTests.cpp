#include "Sources/SerializationToolbox.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/ParseJson.h"

#include <cmath>
#include <locale>

namespace Tessark
{
namespace
{
using Serialization = SerializationToolbox;
using Testing::ParseJson;

template <typename Number>
std::optional<Number> Parse(bool (*parser)(Number&, std::string_view), std::string_view text)
{
  Number number{};
  return parser(number, text) ? std::optional(number) : std::nullopt;
}

Json::Value WithMember(const std::string& member)
{
  return ParseJson("{\"f\": " + member + "}");
}

TEST(SerializationToolbox, ReadsScalarsAndDefaultsOnlyForAbsentMembers)
{
  Json::Value json = ParseJson(R"({"text": "x", "flag": true, "min": -2147483648, "null": null})");
  json["max"] = 4294967295u;

  EXPECT_EQ(Serialization::ReadString(json, "text", "d"), "x");
  EXPECT_TRUE(Serialization::ReadBoolean(json, "flag"));
  EXPECT_EQ(Serialization::ReadInteger(json, "min", 7), INT32_MIN);
  EXPECT_EQ(Serialization::ReadUnsignedInteger(json, "max", 7), UINT32_MAX);

  EXPECT_EQ(Serialization::ReadString(json, "absent", "d"), "d");
  EXPECT_EQ(Serialization::ReadInteger(json, "absent", 7), 7);
  EXPECT_EQ(Serialization::ReadUnsignedInteger(json, "absent", 7), 7u);
  EXPECT_RAISES(Serialization::ReadString(json, "null", "d"), ErrorCode_BadFileFormat);
}

TEST(SerializationToolbox, NamesTheFieldThatIsMissingOrMistyped)
{
  for (const Json::Value& json : {ParseJson("[]"), ParseJson("{}"), WithMember("1.0")})
  {
    SCOPED_TRACE(json);
    const auto expectRefusal = [&](auto read, const std::string& kind)
    { EXPECT_RAISES(read(), ErrorCode_BadFileFormat, kind + " expected in field: f"); };
    std::vector<std::string> array;
    std::set<DicomTag> tags;
    std::map<std::string, std::string> strings;
    std::map<DicomTag, std::string> tagValues;
    std::map<std::string, ResourceType> resources;

    expectRefusal([&] { Serialization::ReadString(json, "f"); }, "String value");
    expectRefusal([&] { Serialization::ReadInteger(json, "f"); }, "Integer value");
    expectRefusal([&] { Serialization::ReadUnsignedInteger(json, "f"); }, "Integer value");
    expectRefusal([&] { Serialization::ReadBoolean(json, "f"); }, "Boolean value");
    expectRefusal([&] { Serialization::ReadArrayOfStrings(array, json, "f"); }, "List of strings");
    expectRefusal([&] { Serialization::ReadSetOfTags(tags, json, "f"); }, "Set of DICOM tags");
    expectRefusal([&] { Serialization::ReadMapOfStrings(strings, json, "f"); },
                  "Associative array of strings to strings");
    expectRefusal([&] { Serialization::ReadMapOfTags(tagValues, json, "f"); },
                  "Associative array of DICOM tags to strings");
    expectRefusal([&] { Serialization::ReadMapOfResourcesAndTypes(resources, json, "f"); },
                  "Array");
  }
}

TEST(SerializationToolbox, NeverWrapsAnInteger)
{
  EXPECT_RAISES(Serialization::ReadInteger(WithMember("2147483648"), "f"),
                ErrorCode_BadParameterType, "Value too large to fit in an integer in field 'f'");
  EXPECT_RAISES(Serialization::ReadInteger(WithMember("-2147483649"), "f"),
                ErrorCode_BadParameterType);
  EXPECT_RAISES(Serialization::ReadUnsignedInteger(WithMember("-1"), "f"),
                ErrorCode_BadParameterType,
                "Negative value found while expecting an unsigned int in field 'f'");
  EXPECT_RAISES(Serialization::ReadUnsignedInteger(WithMember("4294967296"), "f"),
                ErrorCode_BadParameterType);
}

TEST(SerializationToolbox, WritesContainersAndReadsThemBackInPlaceOfOldContent)
{
  const DicomTag uid(0x0008, 0x0018);
  const DicomTag pixels(0x7fe0, 0x0010);
  const std::vector<std::string> array = {"b", "a", "b"};
  const std::list<std::string> list = {"d", "c"};
  const std::set<std::string> set = {"f", "e"};
  const std::set<DicomTag> tags = {pixels, uid};
  const std::map<std::string, std::string> strings = {{"k", "v"}};
  const std::map<DicomTag, std::string> tagValues = {{uid, "1.2"}};
  const std::map<std::string, ResourceType> resources = {{"y", ResourceType_Patient},
                                                         {"x", ResourceType_Series}};

  Json::Value json(Json::objectValue);
  Serialization::WriteArrayOfStrings(json, array, "array");
  Serialization::WriteListOfStrings(json, list, "list");
  Serialization::WriteSetOfStrings(json, set, "set");
  Serialization::WriteSetOfStrings(json, {}, "empty");
  Serialization::WriteSetOfTags(json, tags, "tags");
  Serialization::WriteMapOfStrings(json, strings, "strings");
  Serialization::WriteMapOfTags(json, tagValues, "tagValues");
  Serialization::WriteMapOfResourcesAndTypes(json["resources"], resources);
  ASSERT_EQ(json, ParseJson(R"({
    "array": ["b", "a", "b"], "list": ["d", "c"], "set": ["e", "f"], "empty": [],
    "tags": ["0008,0018", "7fe0,0010"], "strings": {"k": "v"}, "tagValues": {"0008,0018": "1.2"},
    "resources": [{"ID": "x", "Type": "Series"}, {"ID": "y", "Type": "Patient"}]})"));

  const auto expectRead =
      [&](auto target, void (*read)(decltype(target)&, const Json::Value&, const std::string&),
          const char* field, const decltype(target)& expected)
  {
    read(target, json, field);
    EXPECT_EQ(target, expected) << field;
  };
  const DicomTag old(1, 1);
  expectRead(decltype(array)(5, "old"), Serialization::ReadArrayOfStrings, "array", array);
  expectRead(decltype(list){"old"}, Serialization::ReadListOfStrings, "list", list);
  expectRead(decltype(set){"old"}, Serialization::ReadSetOfStrings, "set", set);
  expectRead(decltype(tags){old}, Serialization::ReadSetOfTags, "tags", tags);
  expectRead(decltype(strings){{"old", ""}}, Serialization::ReadMapOfStrings, "strings", strings);
  expectRead(decltype(tagValues){{old, ""}}, Serialization::ReadMapOfTags, "tagValues", tagValues);
  expectRead(decltype(resources){{"old", ResourceType_Study}},
             Serialization::ReadMapOfResourcesAndTypes, "resources", resources);
}

TEST(SerializationToolbox, RefusesContainersWithBadItems)
{
  std::set<std::string> set = {"old"};
  EXPECT_RAISES(Serialization::ReadSetOfStrings(set, WithMember(R"(["a", 1])"), "f"),
                ErrorCode_BadFileFormat, "List of strings expected in field: f");
  EXPECT_RAISES(Serialization::ReadSetOfStrings(set, ParseJson("{}")), ErrorCode_BadFileFormat,
                "List of strings expected");
  EXPECT_EQ(set, std::set<std::string>{"old"});

  std::set<DicomTag> tags;
  for (const char* member : {"[10100020]", R"(["PatientID"])"})
  {
    EXPECT_RAISES(Serialization::ReadSetOfTags(tags, WithMember(member), "f"),
                  ErrorCode_BadFileFormat, "Set of DICOM tags expected in field: f");
  }

  std::map<std::string, std::string> strings;
  EXPECT_RAISES(Serialization::ReadMapOfStrings(strings, WithMember(R"({"k": 1})"), "f"),
                ErrorCode_BadFileFormat,
                "Associative array of string to strings expected in field: f");

  std::map<DicomTag, std::string> tagValues;
  for (const char* member : {R"({"0010,0020": 1})", R"({"PatientID": "x"})"})
  {
    EXPECT_RAISES(Serialization::ReadMapOfTags(tagValues, WithMember(member), "f"),
                  ErrorCode_BadFileFormat);
  }
}

TEST(SerializationToolbox, WritersNeverOverwriteAMember)
{
  for (const Json::Value& original : {WithMember("null"), ParseJson("[]"), Json::Value()})
  {
    Json::Value json = original;
    EXPECT_RAISES(Serialization::WriteSetOfStrings(json, {"a"}, "f"), ErrorCode_BadFileFormat);
    EXPECT_RAISES(Serialization::WriteMapOfTags(json, {}, "f"), ErrorCode_BadFileFormat);
    EXPECT_EQ(json, original);
  }
}

TEST(SerializationToolbox, ArrayWritersReplaceStringsButAppendResources)
{
  Json::Value json = ParseJson(R"(["old"])");
  Serialization::WriteSetOfStrings(json, {"a"});
  std::set<std::string> set = {"old"};
  Serialization::ReadSetOfStrings(set, json);
  EXPECT_EQ(set, std::set<std::string>{"a"});

  Serialization::WriteMapOfResourcesAndTypes(json, {{"x", ResourceType_Study}});
  EXPECT_EQ(json, ParseJson(R"(["a", {"ID": "x", "Type": "Study"}])"));

  json = Json::objectValue;
  EXPECT_RAISES(Serialization::WriteSetOfStrings(json, {"a"}), ErrorCode_BadFileFormat);
  EXPECT_RAISES(Serialization::WriteMapOfResourcesAndTypes(json, {}), ErrorCode_BadFileFormat);
}

TEST(SerializationToolbox, ParsesIntegersUpToTheLimitsOfTheirTypes)
{
  EXPECT_EQ(Parse(Serialization::ParseInteger32, " 2147483647\t"), INT32_MAX);
  EXPECT_EQ(Parse(Serialization::ParseInteger32, "-2147483648"), INT32_MIN);
  EXPECT_EQ(Parse(Serialization::ParseInteger64, "+09223372036854775807"), INT64_MAX);
  EXPECT_EQ(Parse(Serialization::ParseUnsignedInteger32, "4294967295"), UINT32_MAX);
  EXPECT_EQ(Parse(Serialization::ParseUnsignedInteger64, "18446744073709551615"), UINT64_MAX);

  EXPECT_FALSE(Parse(Serialization::ParseInteger32, "2147483648"));
  EXPECT_FALSE(Parse(Serialization::ParseInteger32, "-2147483649"));
  EXPECT_FALSE(Parse(Serialization::ParseInteger64, "9223372036854775808"));
  EXPECT_FALSE(Parse(Serialization::ParseUnsignedInteger, "4294967296"));
  EXPECT_FALSE(Parse(Serialization::ParseUnsignedInteger32, "-0"));
  EXPECT_FALSE(Parse(Serialization::ParseUnsignedInteger64, " -1"));
  EXPECT_FALSE(Parse(Serialization::ParseUnsignedInteger64, "18446744073709551616"));
}

TEST(SerializationToolbox, ParsesOnlyTextsThatAreOneWholeNumber)
{
  EXPECT_EQ(Parse(Serialization::ParseDouble, " -1.5e3 "), -1500);
  EXPECT_EQ(Parse(Serialization::ParseFloat, ".25"), 0.25f);
  EXPECT_EQ(Parse(Serialization::ParseDouble, "-INF"), -INFINITY);
  EXPECT_EQ(Parse(Serialization::ParseFloat, "+1e-50"), 0);
  EXPECT_FALSE(Parse(Serialization::ParseFloat, "1e39"));
  EXPECT_FALSE(Parse(Serialization::ParseInteger64, "1.0"));

  for (const char* text : {"", " ", "+", "-", "+-1", "1e", "1 2", "1,5", "0x10", "1\\2"})
  {
    EXPECT_FALSE(Parse(Serialization::ParseInteger64, text)) << text;
    EXPECT_FALSE(Parse(Serialization::ParseDouble, text)) << text;
  }
}

TEST(SerializationToolbox, ParsesNumbersWhateverTheLocaleOfTheHost)
{
  struct German : std::numpunct<char>
  {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new German));
  EXPECT_EQ(Parse(Serialization::ParseDouble, "1.500"), 1.5);
  EXPECT_EQ(Parse(Serialization::ParseFloat, "1.5e-50"), 0);
  EXPECT_FALSE(Parse(Serialization::ParseInteger32, "1.500"));
  std::locale::global(previous);
}

TEST(SerializationToolbox, ParsesTheFirstOfSeveralDicomValues)
{
  EXPECT_EQ(Parse(Serialization::ParseFirstInteger32, "-12 \\34"), -12);
  EXPECT_EQ(Parse(Serialization::ParseFirstInteger64, "12\\x"), 12);
  EXPECT_EQ(Parse(Serialization::ParseFirstUnsignedInteger32, "12\\"), 12u);
  EXPECT_EQ(Parse(Serialization::ParseFirstUnsignedInteger64, "12\\-1"), 12u);
  EXPECT_EQ(Parse(Serialization::ParseFirstFloat, "0.5\\1"), 0.5f);
  EXPECT_EQ(Parse(Serialization::ParseFirstDouble, "0.5"), 0.5);
  EXPECT_FALSE(Parse(Serialization::ParseFirstDouble, "\\12"));
}

TEST(SerializationToolbox, ParsesExactlyFourBooleanTexts)
{
  EXPECT_EQ(Parse(Serialization::ParseBoolean, "0"), false);
  EXPECT_EQ(Parse(Serialization::ParseBoolean, "false"), false);
  EXPECT_EQ(Parse(Serialization::ParseBoolean, "1"), true);
  EXPECT_EQ(Parse(Serialization::ParseBoolean, "true"), true);

  for (const char* text : {"", "TRUE", " 0", "yes"})
  {
    bool result = true;
    EXPECT_FALSE(Serialization::ParseBoolean(result, text)) << text;
    EXPECT_TRUE(result);
  }
}
}  // namespace
}  // namespace Tessark
