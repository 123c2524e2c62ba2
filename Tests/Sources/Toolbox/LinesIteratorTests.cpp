#include "Sources/Toolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
TEST(LinesIterator, CountsMixedPairsAsOneBreak)
{
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\n", {"a"}},
      {"a\r\nb\n\nc", {"a", "b", "", "c"}},
      {"a\n\rb\r\rc\r\n\r\n", {"a", "b", "", "c", ""}},
  };
  for (const auto& [text, expected] : cases)
  {
    std::vector<std::string> lines;
    std::string line;
    Toolbox::LinesIterator iterator(text);
    for (; iterator.GetLine(line); iterator.Next())
    {
      lines.push_back(line);
    }
    EXPECT_EQ(lines, expected);

    iterator.Next();
    EXPECT_FALSE(iterator.GetLine(line));
  }
}

TEST(LinesIterator, WorksThroughAHandleThatMayBeNull)
{
  const std::string text = "a\nb";
  std::string line;
  TessarkLinesIterator* handle = TessarkLinesIterator_Create(text);
  TessarkLinesIterator_Next(handle);
  EXPECT_TRUE(TessarkLinesIterator_GetLine(line, handle));
  EXPECT_EQ(line, "b");
  TessarkLinesIterator_Free(handle);

  TessarkLinesIterator_Next(nullptr);
  EXPECT_FALSE(TessarkLinesIterator_GetLine(line, nullptr));
  TessarkLinesIterator_Free(nullptr);
}
}  // namespace
}  // namespace Tessark
