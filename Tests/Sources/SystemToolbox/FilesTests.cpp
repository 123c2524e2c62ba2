#include "Sources/SystemToolbox.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Tessark
{
namespace
{
class SystemFiles : public testing::Test
{
protected:
  std::string Create(const std::string& name, const std::string& bytes)
  {
    Testing::WriteBytes(folder_ / name, bytes);
    return folder_ / name;
  }

  Testing::TemporaryFolder folder_;
  const std::string missing_ = folder_ / "missing";
  const std::string digits_ = Create("digits", "0123456789");
  std::string content_ = "stale";
};

TEST_F(SystemFiles, WritesAndReadsAnyBytes)
{
  for (const std::string& bytes :
       {std::string(100000, '\xff'), std::string("\0\r\n\x1a", 4), std::string()})
  {
    SystemToolbox::WriteFile(bytes, digits_);
    EXPECT_EQ(Testing::ReadBytes(digits_), bytes);
    SystemToolbox::WriteFile(bytes.data(), bytes.size(), folder_ / "synced", true);
    SystemToolbox::ReadFile(content_, folder_ / "synced");
    EXPECT_EQ(content_, bytes);
    EXPECT_EQ(SystemToolbox::GetFileSize(digits_), bytes.size());
  }
}

TEST_F(SystemFiles, ReadsAsMuchOfAHeaderAsThereIs)
{
  EXPECT_TRUE(SystemToolbox::ReadHeader(content_, digits_, 4));
  EXPECT_EQ(content_, "0123");
  EXPECT_TRUE(SystemToolbox::ReadHeader(content_, digits_, 10));
  EXPECT_FALSE(SystemToolbox::ReadHeader(content_, digits_, UINT64_MAX));
  EXPECT_EQ(content_, "0123456789");
  EXPECT_FALSE(SystemToolbox::ReadHeader(content_, Create("empty", ""), 0));
  EXPECT_EQ(content_, "");
}

TEST_F(SystemFiles, CutsOrRefusesARangeThatLeavesTheFile)
{
  const auto read = [&](uint64_t start, uint64_t end, bool throwIfOverflow)
  {
    SystemToolbox::ReadFileRange(content_, digits_, start, end, throwIfOverflow);
    return content_;
  };
  EXPECT_EQ(read(2, 5, true), "234");
  EXPECT_EQ(read(5, 5, true), "");
  EXPECT_EQ(read(7, 10, true), "789");
  EXPECT_EQ(read(8, 20, false), "89");
  EXPECT_EQ(read(UINT64_MAX - 1, UINT64_MAX, false), "");
  EXPECT_RAISES(read(8, 11, true), ErrorCode_ParameterOutOfRange,
                "Reading beyond the end of a file");
  EXPECT_RAISES(read(6, 5, false), ErrorCode_ParameterOutOfRange, "");
}

TEST_F(SystemFiles, ReadsOnlyRegularFiles)
{
  for (const std::string& path : {missing_, folder_.GetPath(), std::string("/dev/null")})
  {
    const std::string details = "Not a regular file or file not found: " + path;
    {
      const Testing::CapturedLog log;
      EXPECT_RAISES(SystemToolbox::ReadFile(content_, path, false), ErrorCode_RegularFileExpected,
                    details);
      EXPECT_EQ(log.GetText(), "");
    }
    EXPECT_RAISES(SystemToolbox::ReadHeader(content_, path, 1), ErrorCode_RegularFileExpected,
                  details);
    EXPECT_RAISES(SystemToolbox::ReadFileRange(content_, path, 0, 1, false),
                  ErrorCode_RegularFileExpected, details);
    EXPECT_RAISES(SystemToolbox::GetFileSize(path), ErrorCode_InexistentFile,
                  "File not found: " + path);
  }

  std::filesystem::create_symlink(digits_, folder_ / "link");
  EXPECT_TRUE(SystemToolbox::IsRegularFile(folder_ / "link"));
}

TEST_F(SystemFiles, AShortReadIsAFailure)
{
  // The attributes of sysfs claim the size of a page, and deliver a few bytes.
  const std::string path = "/sys/devices/system/cpu/online";
  if (!std::filesystem::exists(path) || std::filesystem::file_size(path) < 4096)
  {
    GTEST_SKIP() << "Needs sysfs";
  }

  const std::string details = "File not found: " + path;
  EXPECT_RAISES(SystemToolbox::ReadFile(content_, path), ErrorCode_InexistentFile, details);
  EXPECT_RAISES(SystemToolbox::ReadHeader(content_, path, 4000), ErrorCode_InexistentFile, details);
  EXPECT_RAISES(SystemToolbox::ReadFileRange(content_, path, 0, 4000, true),
                ErrorCode_InexistentFile, details);
}

TEST_F(SystemFiles, AFailedWriteRaisesAndLeavesItsReasonToTheLog)
{
  const Testing::CapturedLog log;
  EXPECT_RAISES(SystemToolbox::WriteFile("x", missing_ + "/file"), ErrorCode_CannotWriteFile, "");
  EXPECT_RAISES(SystemToolbox::WriteFile(std::string(100000, 'x'), "/dev/full"),
                ErrorCode_CannotWriteFile, "");
  EXPECT_RAISES(SystemToolbox::WriteFile("fits in any buffer", "/dev/full"),
                ErrorCode_CannotWriteFile, "");
  EXPECT_RAISES(SystemToolbox::WriteFile("x", 1, "/dev/null", true), ErrorCode_CannotWriteFile, "");
  EXPECT_RAISES(SystemToolbox::WriteFile("x", UINT64_MAX, digits_, false),
                ErrorCode_CannotWriteFile, "");
  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex("E[^\n]*: Cannot force flush to disk\n"
                                    "E[^\n]*: Size too large to fit in a streamsize\n"));
}

TEST_F(SystemFiles, MakesDirectoriesButNotOverAFile)
{
  for (int i = 0; i < 2; i++)
  {
    SystemToolbox::MakeDirectory(folder_ / "a/b/c/");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "a/b/c"));
  }
  EXPECT_RAISES(SystemToolbox::MakeDirectory(digits_), ErrorCode_DirectoryOverFile);
}

TEST_F(SystemFiles, RemovesFilesButNotDirectories)
{
  SystemToolbox::RemoveFile(missing_);
  SystemToolbox::RemoveFile(digits_);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.GetPath()));
  EXPECT_RAISES(SystemToolbox::RemoveFile(folder_.GetPath()), ErrorCode_RegularFileExpected,
                "Not a regular file or file not found: " + folder_.GetPath());
}

TEST_F(SystemFiles, OpensHandlesOfTheCLibrary)
{
  EXPECT_EQ(SystemToolbox::OpenFile(missing_, FileMode_ReadBinary), nullptr);
  EXPECT_RAISES(SystemToolbox::OpenFile(digits_, FileMode(2)), ErrorCode_ParameterOutOfRange);

  FILE* file = SystemToolbox::OpenFile(digits_, FileMode_ReadBinary);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::fgetc(file), '0');
  std::fclose(file);
}

TEST_F(SystemFiles, DigestsFilesAndWhatAStreamHasLeft)
{
  // The values of md5sum.
  SystemToolbox::ComputeFileMD5(content_, Create("million", std::string(1000000, 'a')));
  EXPECT_EQ(content_, "7707d6ae4e027c70eea2a935c2296f21");

  std::istringstream stream("-abc");
  stream.ignore();
  SystemToolbox::ComputeStreamMD5(content_, stream);
  EXPECT_EQ(content_, "900150983cd24fb0d6963f7d28e17f72");

  EXPECT_TRUE(SystemToolbox::CompareFilesMD5(digits_, Create("same", "0123456789")));
  EXPECT_FALSE(SystemToolbox::CompareFilesMD5(digits_, Create("other", "0123456780")));
  EXPECT_FALSE(SystemToolbox::CompareFilesMD5(digits_, folder_ / "million"));
}

TEST_F(SystemFiles, GivesNoDigestOfWhatItCannotRead)
{
  // A directory can be opened, but reading it fails.
  for (const std::string& path : {missing_, folder_.GetPath()})
  {
    EXPECT_RAISES(SystemToolbox::ComputeFileMD5(content_, path), ErrorCode_InexistentFile,
                  "File not found: " + path);
    std::ifstream stream(path);
    EXPECT_RAISES(SystemToolbox::ComputeStreamMD5(content_, stream), ErrorCode_InexistentFile);
  }
}
}  // namespace
}  // namespace Tessark
