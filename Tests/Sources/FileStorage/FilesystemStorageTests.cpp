/*
 * Tests a storage area that keeps each attachment as a plain file named by its UUID, two
 * directories deep, under a root folder. The tests look at the disk directly as well as through
 * the area, to check that directories come and go with their files and that foreign files are left
 * alone. Failures are provoked with real obstacles: files in the way, missing permissions and a
 * limit on file size. Each test gets a new root and a captured log.
 */
#include "Sources/FileStorage/FilesystemStorage.h"
#include "Tests/Sources/FileStorage/Attachments.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/FileSizeLimit.h"
#include "Tests/Support/Files.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem/operations.hpp>
#include <gmock/gmock.h>

#include <set>
#include <sys/fsuid.h>
#include <sys/statvfs.h>

using namespace Tessark;
using namespace Tessark::Testing;
using testing::ElementsAre;
namespace fs = boost::filesystem;

namespace
{
// Shares the first directory, 6f, with the other UUID but not the second, 2b instead of 1a.
const std::string NEIGHBOUR = "6f2b2b3c-0000-4000-8000-00000000000b";

class StorageOnDisk : public testing::Test
{
protected:
  static std::set<std::string> List(const FilesystemStorage& storage)
  {
    // The stale entry would show up in each list if ListAllFiles only added to the set.
    std::set<std::string> uuids = {"stale"};
    storage.ListAllFiles(uuids);
    return uuids;
  }

  // With "U" in place of the UUID.
  std::string GetLog() const { return boost::replace_all_copy(log_.GetText(), UUID, "U"); }

  // The order of these members matters: logging is on before the storage exists, and the storage
  // is destroyed before the folder that holds its root.
  const CapturedInfoLog log_;
  const TemporaryFolder folder_;
  // Neither level exists yet, so the storage has to create both.
  const fs::path root_ = folder_ / "new/root";
  FilesystemStorage storage_{root_, true};
};
}  // namespace

TEST_F(StorageOnDisk, KeepsBareFilesInTwoLevelsOfDirectoriesThatGoWhenEmpty)
{
  Create(storage_, UUID, "content");
  Create(storage_, NEIGHBOUR, "");
  EXPECT_EQ(ReadBytes((root_ / "6f/1a" / UUID).string()), "content");
  EXPECT_EQ(TakeBytes(storage_.ReadWhole(UUID, FileContentType_Dicom)), "content");
  EXPECT_EQ(storage_.GetSize(UUID), 7u);

  storage_.Remove(UUID, FileContentType_Dicom);
  // Removing a file also removes the directories it leaves empty. Here that stops at 6f, which
  // still holds the neighbour.
  EXPECT_FALSE(fs::exists(root_ / "6f/1a"));
  EXPECT_TRUE(fs::exists(root_ / "6f/2b" / NEIGHBOUR));
  // A missing file gives the library's own exception here, but a Tessark error when it is read.
  EXPECT_THROW(storage_.GetSize(UUID), fs::filesystem_error);
  EXPECT_RAISES(storage_.ReadWhole(UUID, FileContentType_Dicom), ErrorCode_RegularFileExpected);

  storage_.Remove(NEIGHBOUR, FileContentType_Dicom);
  // The cleanup goes up to the root and leaves the root itself in place.
  EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(StorageOnDisk, RefusesNamesThatAreNotUuids)
{
  // The last name has the length and the dashes of a UUID but would climb out of the root. Each
  // operation has to refuse it before building a path.
  for (const std::string name : {"", "file.dcm", "../../..-0000-4000-8000-00000000000a"})
  {
    SCOPED_TRACE(name);
    EXPECT_RAISES(Create(storage_, name, "x"), ErrorCode_ParameterOutOfRange);
    EXPECT_RAISES(storage_.ReadWhole(name, FileContentType_Dicom), ErrorCode_ParameterOutOfRange);
    EXPECT_RAISES(Read(storage_, name, 0, 0), ErrorCode_ParameterOutOfRange);
    EXPECT_RAISES(storage_.Remove(name, FileContentType_Dicom), ErrorCode_ParameterOutOfRange);
    EXPECT_RAISES(storage_.GetSize(name), ErrorCode_ParameterOutOfRange);
  }
}

TEST_F(StorageOnDisk, ListsAndClearsOnlyAttachmentsInTheirPlace)
{
  Create(storage_, UUID, "a");
  Create(storage_, NEIGHBOUR, "b");

  const std::string stray = "abcd0000-0000-4000-8000-00000000000c";
  // Each path breaks one condition: too few directories, too few again, the two directories
  // swapped, one level too many, a name that is no UUID, and a directory where the file should be.
  // Only ab/cd would be the right place for this UUID.
  const fs::path strays[] = {root_ / stray,
                             root_ / "ab" / stray,
                             root_ / "cd/ab" / stray,
                             root_ / "x/ab/cd" / stray,
                             root_ / "6f/1a/6f1a.txt",
                             root_ / "ab/cd" / stray / stray};
  for (const fs::path& path : strays)
  {
    fs::create_directories(path.parent_path());
    WriteBytes(path.string(), "stray");
  }
  // A link to itself, which cannot be resolved; listing must get past it without an error.
  fs::create_symlink("loop", root_ / "loop");

  // The same root in other spellings; the depth of a file must be counted from the root, not from
  // the length of its text.
  for (const char* suffix : {"", "/", "//", "/."})
  {
    SCOPED_TRACE(suffix);
    // The set is sorted, so 6f1a comes before 6f2b.
    EXPECT_THAT(List(FilesystemStorage(root_.string() + suffix)), ElementsAre(UUID, NEIGHBOUR));
  }

  storage_.Clear();
  EXPECT_THAT(List(storage_), ElementsAre());
  for (const fs::path& path : strays)
  {
    EXPECT_TRUE(fs::exists(path)) << path;
  }

  fs::remove(root_ / "loop");
  // A root that has vanished is listed as empty instead of raising.
  fs::remove_all(root_);
  EXPECT_THAT(List(storage_), ElementsAre());
}

TEST_F(StorageOnDisk, LeavesAFileThatIsInTheWayOfItsDirectories)
{
  fs::create_directory(root_ / "00");
  // The first obstacle takes the place of the first directory and the second that of the inner
  // one. For "00/1a" the UUID below starts with 001a, so its path leads there.
  for (const std::string obstacle : {"6f", "00/1a"})
  {
    const std::string uuid = obstacle.substr(0, 2) + UUID.substr(2);
    WriteBytes((root_ / obstacle).string(), "obstacle");
    EXPECT_RAISES(Create(storage_, uuid, "x"), ErrorCode_DirectoryOverFile,
                  "One of the element of the path is a file");
    // The attachment was never stored. Removing it must not raise, nor take the obstacle for an
    // empty directory.
    storage_.Remove(uuid, FileContentType_Dicom);
    EXPECT_TRUE(fs::exists(root_ / obstacle));
  }
  // Trying again cannot help when a file is in the way, so the error is immediate.
  EXPECT_THAT(GetLog(), testing::Not(testing::HasSubstr("Retrying")));
  // The first obstacle is still there and now serves as a root that is a file.
  EXPECT_RAISES(FilesystemStorage(root_ / "6f"), ErrorCode_DirectoryOverFile);
}

TEST_F(StorageOnDisk, KeepsADirectoryThatIsALinkToAnotherPlace)
{
  fs::create_directory(folder_ / "volume");
  fs::create_directory_symlink(folder_ / "volume", root_ / "6f");
  Create(storage_, UUID, "a");
  Create(storage_, NEIGHBOUR, "b");

  storage_.Remove(UUID, FileContentType_Dicom);
  // The neighbour is reached through the link, which has to survive the removal of the emptied
  // directory beneath it.
  EXPECT_THAT(List(storage_), ElementsAre(NEIGHBOUR));
}

TEST_F(StorageOnDisk, ReportsThatItMayNotMakeItsDirectories)
{
  // Without the write permission, no directory can be made in the root.
  fs::permissions(root_, fs::owner_read | fs::owner_exe);

  // The superuser ignores permissions. For anybody else this changes nothing.
  constexpr uid_t NOBODY = 65534;
  // Changes the identity used for file access only, and returns the former one for restoring.
  const uid_t user = setfsuid(NOBODY);
  EXPECT_RAISES(Create(storage_, UUID, "x"), ErrorCode_InternalError,
                "Permission denied while trying to parent directories");
  // The cleanup of the folder needs the former identity.
  setfsuid(user);
}

TEST_F(StorageOnDisk, LeavesNothingAfterThreeFailedWrites)
{
  const std::string content(100000, 'x');
  {
    // Half of the content fits, so each attempt fails after part of the file is written. The limit
    // ends with the block, before the storage is used again.
    const FileSizeLimit limit(50000);
    EXPECT_RAISES(Create(storage_, UUID, content), ErrorCode_CannotWriteFile);
  }
  // The partial file and its new directories are gone.
  EXPECT_TRUE(fs::is_empty(root_));

  // The last dot matches the newline, so repeating the pattern asks for consecutive lines. Three
  // attempts log two retries, hence two in a row must be found and three must not.
  const std::string retry = R"(.*] Retrying to create attachment "U" of "DICOM" type.)";
  EXPECT_THAT(GetLog(), testing::ContainsRegex(retry + retry));
  EXPECT_THAT(GetLog(), testing::Not(testing::ContainsRegex(retry + retry + retry)));

  // The same UUID can be stored once there is room, which a leftover file would have prevented.
  Create(storage_, UUID, content);
  EXPECT_EQ(storage_.GetSize(UUID), content.size());
  // A second content for the same UUID is refused rather than written over the first.
  EXPECT_RAISES(Create(storage_, UUID, "x"), ErrorCode_InternalError,
                "This file UUID already exists");
}

TEST_F(StorageOnDisk, LogsEachOperation)
{
  Create(storage_, UUID, "abcdef", FileContentType_DicomAsJson);
  // The type differs from the one used to create the file, yet the read succeeds: it shows up in
  // the log but does not select the file.
  TakeBytes(storage_.ReadWhole(UUID, FileContentType_DicomUntilPixelData));
  TakeBytes(storage_.ReadRange(UUID, FileContentType_StartUser, 2, 5));
  // Clear does not know the types of what it deletes, so its line gives 0.
  storage_.Clear();

  EXPECT_THAT(
      GetLog(),
      testing::MatchesRegex(
          R"(I.*] Creating attachment "U" of "JSON summary of DICOM" type.)"
          R"(I.*] Created attachment "U" \(6 bytes in .*bps\).)"
          R"(I.*] Reading attachment "U" of "DICOM until pixel data" content type.)"
          R"(I.*] Read attachment "U" \(6 bytes in .*bps\).)"
          R"(I.*] Reading attachment "U" of "User-defined" content type \(range from 2 to 5\).)"
          R"(I.*] Read range of attachment "U" \(3 bytes in .*bps\).)"
          R"(I.*] Deleting attachment "U" of type 0.)"));
}

TEST_F(StorageOnDisk, ReportsTheSpaceOfItsVolume)
{
  struct statvfs volume;
  ASSERT_EQ(statvfs(root_.c_str(), &volume), 0);
  // The block count is in units of f_frsize, which may differ from f_bsize.
  EXPECT_EQ(storage_.GetCapacity(), volume.f_blocks * volume.f_frsize);
  // Other programs may use the volume meanwhile, so the free space is only given bounds.
  EXPECT_GT(storage_.GetAvailableSpace(), 0u);
  EXPECT_LE(storage_.GetAvailableSpace(), storage_.GetCapacity());
}
