/*
 * Tests a buffer kept in a temporary file, which is first appended to, then read, and removed
 * along with its object. The first Read ends the writing phase. A write that failed, even one
 * noticed only on closing, makes all later use fail, so a truncated content is never returned.
 */
#include "Sources/FileBuffer.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/FileSizeLimit.h"
#include "Tests/Support/Files.h"
#include "Tests/Support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace Tessark
{
namespace
{
using Testing::FileSizeLimit;

TEST(FileBuffer, IsWrittenThenReadThenRemoved)
{
  const Testing::TemporaryFolder folder;
  // Sends the temporary file to a folder of the test's own, where its presence can be observed.
  const Testing::ScopedVariable variable("TMPDIR", folder.GetPath());
  {
    FileBuffer buffer;
    buffer.Append("abc", 3);
    // A null pointer is accepted when there are no bytes to copy.
    buffer.Append(nullptr, 0);
    // The size is refused before the data is looked at, and the buffer stays usable, as the next
    // Append shows.
    EXPECT_RAISES(buffer.Append("", SIZE_MAX), ErrorCode_CannotWriteFile,
                  "Append buffer too large 18446744073709551615");
    buffer.Append("def", 3);

    // The second round shows that reading does not consume the content. Appending is refused after
    // either read, even with no bytes.
    for (int i = 0; i < 2; i++)
    {
      std::string content;
      buffer.Read(content);
      EXPECT_EQ(content, "abcdef");
      EXPECT_RAISES(buffer.Append("", 0), ErrorCode_BadSequenceOfCalls);
    }
    EXPECT_FALSE(std::filesystem::is_empty(folder.GetPath()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));
}

TEST(FileBuffer, RaisesWhenItsFileCannotBeCreated)
{
  // Files cannot be created in this folder, even by the superuser.
  const Testing::ScopedVariable variable("TMPDIR", "/proc");
  EXPECT_RAISES(FileBuffer(), ErrorCode_CannotWriteFile);
}

TEST(FileBuffer, NeverReadsBackWhatAFullDiskCutShort)
{
  const std::string large(1 << 20, 'x');
  std::string content;
  // Both files are created before any limit applies, so only the writes can fail.
  FileBuffer failsAtOnce, failsOnClosing;
  failsOnClosing.Append("abcdef", 6);

  // The temporary limit lives until the end of the expression, so it covers just the call after
  // the comma.
  EXPECT_RAISES((FileSizeLimit(4), failsAtOnce.Append(large.data(), large.size())),
                ErrorCode_FileStorageCannotWrite);
  // These six bytes were accepted earlier but not yet written to the file; the limit of 4 is only
  // hit when Read closes it.
  EXPECT_RAISES((FileSizeLimit(4), failsOnClosing.Read(content)), ErrorCode_FileStorageCannotWrite);

  // Room on the disk does not bring the lost bytes back.
  EXPECT_RAISES(failsAtOnce.Append("x", 1), ErrorCode_FileStorageCannotWrite);
  EXPECT_RAISES(failsAtOnce.Read(content), ErrorCode_FileStorageCannotWrite);
  EXPECT_RAISES(failsOnClosing.Read(content), ErrorCode_FileStorageCannotWrite);
}
}  // namespace
}  // namespace Tessark
