/*
 * Checks that a temporary file is a mere path until it is written, that its destructor removes it
 * where possible, and that failures name the path. Each test has a folder of its own, whose
 * emptiness tells what was created or left behind.
 */
#include "Sources/TemporaryFile.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"
#include "Tests/Support/ScopedVariable.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

namespace Tessark
{
namespace
{
TEST(TemporaryFile, ReservesAUniqueNameWithoutCreatingAFile)
{
  const Testing::TemporaryFolder system, chosen;
  const Testing::ScopedVariable variable("TMPDIR", system.GetPath());
  const std::string name = "Tessark-" + std::to_string(getpid()) + "-[-0-9a-f]{36}";

  // The first two take their folder from TMPDIR, so the variable has to be set before they are
  // constructed.
  const TemporaryFile first, second, third(chosen.GetPath(), ".dcm");
  EXPECT_THAT(first.GetPath().string(), testing::MatchesRegex(system / name));
  EXPECT_THAT(third.GetPath().string(), testing::MatchesRegex(chosen / name + "\\.dcm"));
  EXPECT_NE(first.GetPath().string(), second.GetPath().string());
  // Both files are still alive here, so the folder is empty because nothing was created, not
  // because it was removed.
  EXPECT_TRUE(std::filesystem::is_empty(system.GetPath()));
}

TEST(TemporaryFile, HoldsItsContentUntilDestroyed)
{
  const Testing::TemporaryFolder folder;
  {
    TemporaryFile file(folder.GetPath(), "");
    std::string content;
    file.Write("abcdef");
    file.Read(content);
    EXPECT_EQ(content, "abcdef");
    // The range goes beyond the 6 bytes; with false as the last argument it is cut at the end,
    // which leaves the bytes 4 and 5.
    file.ReadRange(content, 4, 9, false);
    EXPECT_EQ(content, "ef");
    EXPECT_EQ(file.GetFileSize(), 6u);
    file.Touch();
    EXPECT_EQ(Testing::ReadBytes(file.GetPath().string()), "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));
}

TEST(TemporaryFile, ExplainsItsFailures)
{
  const Testing::TemporaryFolder folder;
  // The folder does not exist, so writing and reading both fail.
  TemporaryFile file(folder / "missing", "");
  const std::string quoted = '"' + file.GetPath().string() + '"';
  std::string content;

  EXPECT_RAISES(file.Write("abc"), ErrorCode_CannotWriteFile,
                "Can't create temporary file " + quoted +
                    " with 3 bytes: Check you have write access to the temporary directory and "
                    "that it is not full");
  EXPECT_RAISES(file.Read(content), ErrorCode_RegularFileExpected,
                "Can't read temporary file " + quoted +
                    ": Another process has corrupted the temporary directory");
}

TEST(TemporaryFile, LeavesInPlaceWhatItCannotRemove)
{
  const Testing::TemporaryFolder folder;
  {
    const TemporaryFile file(folder.GetPath(), "");
    // A directory with content now has the file's name, and removing a single entry cannot delete
    // it.
    std::filesystem::create_directories(file.GetPath().string() + "/obstacle");
  }
  EXPECT_FALSE(std::filesystem::is_empty(folder.GetPath()));
}
}  // namespace
}  // namespace Tessark
