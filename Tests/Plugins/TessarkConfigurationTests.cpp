#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

namespace TessarkPlugins
{
namespace
{
class Configuration : public WrapperTest
{
protected:
  Configuration() :
    WrapperTest({"mainline", R"({
    // Comments are allowed.
    "Top": {"Inner": {"Text": "t", "Min": -2147483648, "Max": 2147483647, "Zero": 0, "Yes": true,
                      "Half": 0.5, "List": ["b", "a", "b"], "None": [], "Map": {"k": "v"}}},
    "Array": []})"})
  {
    TessarkConfiguration top(false);
    TessarkConfiguration().GetSection(top, "Top");
    top.GetSection(inner_, "Inner");
  }

  TessarkConfiguration inner_{false};
};

TEST_F(Configuration, GivesValuesOfTheRightType)
{
  EXPECT_EQ(inner_.GetStringValue("Text", ""), "t");
  EXPECT_EQ(inner_.GetIntegerValue("Min", 0), INT32_MIN);
  EXPECT_EQ(inner_.GetUnsignedIntegerValue("Max", 0), 2147483647u);
  EXPECT_EQ(inner_.GetUnsignedIntegerValue("Zero", 1), 0u);
  EXPECT_TRUE(inner_.GetBooleanValue("Yes", false));
  EXPECT_EQ(inner_.GetFloatValue("Half", 0), 0.5f);
  EXPECT_EQ(inner_.GetFloatValue("Min", 0), -2147483648.0f);

  std::list<std::string> list = {"old"};
  EXPECT_TRUE(inner_.LookupListOfStrings(list, "List", false));
  EXPECT_THAT(list, ElementsAre("b", "a", "b"));
  EXPECT_TRUE(inner_.LookupListOfStrings(list, "Text", true));
  EXPECT_THAT(list, ElementsAre("t"));

  std::set<std::string> set = {"old"};
  EXPECT_TRUE(inner_.LookupSetOfStrings(set, "List", false));
  EXPECT_THAT(set, ElementsAre("a", "b"));
  EXPECT_TRUE(inner_.LookupSetOfStrings(set, "None", false));
  EXPECT_THAT(set, IsEmpty());

  std::map<std::string, std::string> map = {{"old", ""}};
  inner_.GetDictionary(map, "Map");
  EXPECT_THAT(map, ElementsAre(testing::Pair("k", "v")));
}

TEST_F(Configuration, GivesDefaultsForAbsentKeys)
{
  TessarkConfiguration empty;
  inner_.GetSection(empty, "Absent");
  EXPECT_EQ(empty.GetJson(), Json::Value(Json::objectValue));
  EXPECT_EQ(empty.GetStringValue("x", "default"), "default");
  EXPECT_EQ(empty.GetIntegerValue("x", -3), -3);
  EXPECT_EQ(empty.GetUnsignedIntegerValue("x", 3), 3u);
  EXPECT_TRUE(empty.GetBooleanValue("x", true));
  EXPECT_EQ(empty.GetFloatValue("x", 1.5f), 1.5f);

  std::list<std::string> list = {"old"};
  std::set<std::string> set = {"old"};
  std::map<std::string, std::string> map = {{"old", ""}};
  EXPECT_FALSE(empty.LookupListOfStrings(list, "x", true));
  EXPECT_FALSE(empty.LookupSetOfStrings(set, "x", true));
  empty.GetDictionary(map, "x");
  EXPECT_THAT(list, IsEmpty());
  EXPECT_THAT(set, ElementsAre("old"));
  EXPECT_THAT(map, IsEmpty());
}

TEST_F(Configuration, OnlyAnObjectIsASection)
{
  const TessarkConfiguration whole;
  EXPECT_TRUE(whole.IsSection("Top"));
  EXPECT_FALSE(whole.IsSection("Array"));
  EXPECT_FALSE(whole.IsSection("Absent"));

  TessarkConfiguration section(false);
  EXPECT_RAISES(whole.GetSection(section, "Array"), ErrorCode_BadFileFormat);
  EXPECT_RAISES(inner_.GetSection(section, "Text"), ErrorCode_BadFileFormat);
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre(
          "The configuration section \"Array\" is not an associative array as expected",
          "The configuration section \"Top.Inner.Text\" is not an associative array as expected"));
}

TEST_F(Configuration, RefusesValuesOfTheWrongType)
{
  using Section = const TessarkConfiguration&;
  const auto text = [](Section s) { s.GetStringValue("Key", ""); };
  const auto integer = [](Section s) { s.GetIntegerValue("Key", 0); };
  const auto natural = [](Section s) { s.GetUnsignedIntegerValue("Key", 0); };
  const auto boolean = [](Section s) { s.GetBooleanValue("Key", false); };
  const auto real = [](Section s) { s.GetFloatValue("Key", 0); };
  const auto strings = [](Section s)
  {
    std::set<std::string> set;
    s.LookupSetOfStrings(set, "Key", false);
  };
  const auto dictionary = [](Section s)
  {
    std::map<std::string, std::string> map;
    s.GetDictionary(map, "Key");
  };

  const struct
  {
    void (*read)(Section);
    const char* json;
    const char* complaint;
  } cases[] = {
      {text, "null", "is not a string as expected"},
      {integer, "3.0", "is not an integer as expected"},
      {integer, "true", "is not an integer as expected"},
      {integer, "2147483648", "is too large to fit in an integer"},
      {integer, "-2147483649", "is too large to fit in an integer"},
      {integer, "18446744073709551615", "is too large to fit in an integer"},
      {integer, "18446744073709551617", "is too large to fit in an integer"},
      {natural, "4294967297", "is too large to fit in an integer"},
      {natural, "-1", "is not a positive integer as expected"},
      {boolean, "1", "is not a Boolean as expected"},
      {real, "\"1\"", "is not a number as expected"},
      {real, "true", "is not a number as expected"},
      {strings, "\"single\"", "is not a list of strings as expected"},
      {strings, "[\"a\", 1]", "is not a list of strings as expected"},
      {dictionary, "[]", "is not an object as expected"},
      {dictionary, "{\"k\": 1}", "is not a dictionary mapping strings to strings"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.json);
    const TessarkConfiguration section(ParseJson(std::string("{\"Key\": ") + c.json + "}"), "Gdcm");
    EXPECT_RAISES(c.read(section), ErrorCode_BadFileFormat);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(std::string("The configuration option \"Gdcm.Key\" ") + c.complaint));
  }
}

TEST_F(Configuration, NeedsAJsonObjectFromTheHost)
{
  const struct
  {
    const char* text;
    ErrorCode code;
    const char* error;
  } cases[] = {
      {nullptr, ErrorCode_InternalError, "Cannot access the Tessark configuration"},
      {"[]", ErrorCode_InternalError, "Unable to read the Tessark configuration"},
      {"{", ErrorCode_BadFileFormat, "Cannot convert some memory buffer to JSON"},
  };
  for (const auto& c : cases)
  {
    host_.GetServices().Serve<_TessarkPluginRetrieveDynamicString>(
        _TessarkPluginService_GetConfiguration, [&](const auto& p)
        { *p.result = c.text == nullptr ? nullptr : host_.GetLedger().NewText(c.text); });
    EXPECT_RAISES(TessarkConfiguration(true), c.code);
    EXPECT_THAT(TakeErrors(), testing::Contains(c.error));
  }
}
}  // namespace
}  // namespace TessarkPlugins
