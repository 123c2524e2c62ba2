/*
 * Checks how an arbitrary path becomes a relative one that stays inside its folder, with reserved
 * characters replaced and dot segments removed.
 */
#include "Sources/Toolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
TEST(ToolboxFileNames, ReservedCharactersCollapseIntoOneSpaceOrSlash)
{
  // The second argument allows UTF-8 and the third keeps slashes; without it, a slash is one more
  // reserved character.
  EXPECT_EQ(Toolbox::NormalizePath(" a:b/ c\\d\"*<>?|\ne. ", false, false), "a b c d e.");
  EXPECT_EQ(Toolbox::NormalizePath("x//y\\/z / w/", false, true), "x/y/z / w/");
}

TEST(ToolboxFileNames, KeepsUtf8OnlyWhenAllowedAndValid)
{
  EXPECT_EQ(Toolbox::NormalizePath("\xC3\xA9t\x01x", true, false), "\xC3\xA9t x");
  EXPECT_EQ(Toolbox::NormalizePath("\xC3\xA9t\x01x", false, false), "tx");
  // One bad byte makes the whole text invalid, so the good letter is lost too.
  EXPECT_EQ(Toolbox::NormalizePath("\xC3\xA9t\xFF", true, false), "t");
}

TEST(ToolboxFileNames, CannotLeaveTheFolder)
{
  // Dot segments are dropped without going up a level: a/../b gives a/b, not b.
  const char* const cases[][2] = {
      {"/etc/passwd", "etc/passwd"},
      {"..\\../a/../b/..", "a/b"},
      {"..a/.../b../. ./ ..", "..a/.../b../. ./ .."},
      // Dropping a byte or stripping the ends must not uncover what has been removed.
      {"a/.\xFF./b", "a/b"},
      {" /etc", "etc"},
      {"/ /../ /etc", "etc"},
      {"/:../etc", "etc"},
      {"a/..?/..", "a"},
      {" .. ", ""},
  };
  for (const auto& [path, expected] : cases)
  {
    EXPECT_EQ(Toolbox::NormalizePath(path, true, true), expected) << path;
  }
  EXPECT_EQ(Toolbox::NormalizePath("../", true, false), "");
}
}  // namespace
}  // namespace Tessark
