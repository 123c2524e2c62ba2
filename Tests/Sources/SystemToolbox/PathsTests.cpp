/*
 * Checks that a relative path, even with UTF-8 bytes, is appended to the base, while an absolute
 * one is kept.
 */
#include "Sources/SystemToolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
TEST(SystemPaths, PutsOnlyRelativePathsUnderTheBase)
{
  const auto interpret = [](const std::string& path)
  {
    return SystemToolbox::PathToUtf8(
        SystemToolbox::InterpretRelativePath("/base", SystemToolbox::PathFromUtf8(path)));
  };
  EXPECT_EQ(interpret("a/\xc3\xa9"), "/base/a/\xc3\xa9");
  EXPECT_EQ(interpret("/a"), "/a");
}
}  // namespace
}  // namespace Tessark
