/*
 * Checks the functions that recognize ASCII, reduce a text to it, or strip ISO 2022 escape
 * sequences.
 */
#include "Sources/Toolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
TEST(ToolboxCharacterSets, AsciiMeansPrintableOrLineFeed)
{
  EXPECT_TRUE(Toolbox::IsAsciiString(" ~\n"));
  EXPECT_TRUE(Toolbox::IsAsciiString(nullptr, 0));
  EXPECT_FALSE(Toolbox::IsAsciiString("A\tB"));
  // The explicit length brings in the zero byte, which would otherwise end the string.
  EXPECT_FALSE(Toolbox::IsAsciiString("A\0", 2));
  EXPECT_EQ(Toolbox::ConvertToAscii("A\xC3\xA9\r\n\x1F\x7F~ "), "A\n~ ");
}

TEST(ToolboxCharacterSets, RemovesCompleteIso2022SequencesOnly)
{
  // A sequence that is cut short or has a wrong final byte stays. In the last case the incomplete
  // start is kept, yet the complete sequence right after it is still found and removed.
  const char* const cases[][2] = {
      // The Japanese name of DICOM PS3.5, annex H.
      {"Yamada^Tarou=\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B", "Yamada^Tarou=;3ED^B@O:"},
      {"\x1B$)Cx\x1B \x7Fy", "xy"},
      {"\x0Ex\x0F", "x"},
      {"\x1BNx\x1BO\x1B|\x1B}\x1B~", "x"},
      {"\x8E\x1BNx\x8F\x1BO", "x"},
      {"\x8E\x1BO", "\x8E"},
      {"\x8E\xB1", "\x8E\xB1"},
      {"\x1Bx\x1B", "\x1Bx\x1B"},
      {"\x1B$", "\x1B$"},
      {"\x1B$\x80", "\x1B$\x80"},
      {"\x1B$\x1B(Bx", "\x1B$x"},
  };
  for (const auto& [text, expected] : cases)
  {
    std::string result = "old";
    Toolbox::RemoveIso2022EscapeSequences(result, text);
    EXPECT_EQ(result, expected);
  }
}
}  // namespace
}  // namespace Tessark
