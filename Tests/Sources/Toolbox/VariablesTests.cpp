#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
TEST(ToolboxVariables, SubstitutesValuesOrDefaultsOnce)
{
  const std::map<std::string, std::string> dictionary = {
      {"A", "x"}, {"EMPTY", ""}, {"RAW", "${A}$1\\n"}};
  const char* const cases[][2] = {
      {"<${A}|${B}|${A}>", "<x||x>"},           {"${a}${ A}", ""},
      {"${A:-d}${B:-d:e}${EMPTY:-d}", "xd:e"},  {R"(${A:-"d"}${B:-"d '}"})", "xd '}"},
      {R"(${A:-'d'}${B:-'d "}'})", R"(xd "})"}, {"${RAW}", "${A}$1\\n"},
      {"$A ${A:d} ${A", "$A ${A:d} ${A"},
  };
  for (const auto& [source, expected] : cases)
  {
    EXPECT_EQ(Toolbox::SubstituteVariables(source, dictionary), expected) << source;
  }
}

TEST(ToolboxVariables, RefusesEmptyNames)
{
  for (const char* source : {"${}", "${:-d}", "${:-'d'}"})
  {
    EXPECT_RAISES(Toolbox::SubstituteVariables(source, {}), ErrorCode_InternalError) << source;
  }
}

TEST(ToolboxVariables, GivesUpOnAFloodOfUnclosedReferences)
{
  std::string source;
  while (source.size() < 40'000)
  {
    source += "${";
  }
  EXPECT_RAISES(Toolbox::SubstituteVariables(source, {}), ErrorCode_BadFileFormat);
}
}  // namespace
}  // namespace Tessark
