#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

#include <array>

namespace Tessark
{
namespace
{
using Version = std::array<unsigned int, 3>;

TEST(ToolboxVersion, ReadsUpToThreeNumbersOfFourCharacters)
{
  const Version unchanged = {7, 7, 7};
  const std::pair<const char*, Version> cases[] = {
      {"1.12.4", {1, 12, 4}}, {" 1.2-beta", {1, 2, 0}}, {"12345.6", {1234, 0, 0}},
      {"-1.2.3", unchanged},  {"1.-2", unchanged},      {"1.2.-3", unchanged},
      {"", unchanged},        {"mainline", unchanged},
  };
  for (const auto& [text, expected] : cases)
  {
    Version read = unchanged;
    EXPECT_EQ(Toolbox::ParseVersion(read[0], read[1], read[2], text), expected != unchanged)
        << text;
    EXPECT_EQ(read, expected) << text;
  }
}

TEST(ToolboxVersion, AboveIncludesEqual)
{
  for (const char* version : {"1.12.4", "1.12.10", "1.13", "2", "mainline"})
  {
    EXPECT_TRUE(Toolbox::IsVersionAbove(version, 1, 12, 4)) << version;
  }
  for (const char* version : {"1.12.3", "1.12", "1.9.9", "0.99.99"})
  {
    EXPECT_FALSE(Toolbox::IsVersionAbove(version, 1, 12, 4)) << version;
  }
}

TEST(ToolboxVersion, ComparingRefusesUnreadableTexts)
{
  EXPECT_RAISES(Toolbox::IsVersionAbove("Mainline", 0, 0, 0), ErrorCode_ParameterOutOfRange,
                "Not a valid version: Mainline");
  EXPECT_RAISES(Toolbox::IsVersionAbove(nullptr, 0, 0, 0), ErrorCode_NullPointer);
}
}  // namespace
}  // namespace Tessark
