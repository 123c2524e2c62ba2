/*
 * Holds the in-memory and the on-disk area to one contract for ranges, content types, null content
 * and threads. Each test is run once per kind, on a fixture that inherits the area from that kind.
 * Where the two areas raise different errors the test takes the code from TypeParam, and elsewhere
 * it names the code itself.
 */
#include "Sources/FileStorage/FilesystemStorage.h"
#include "Sources/FileStorage/MemoryStorageArea.h"
#include "Tests/Sources/FileStorage/Attachments.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

using namespace Tessark;
using namespace Tessark::Testing;

// The two areas agree on what fails, but not on the error codes.
struct InMemory
{
  static constexpr ErrorCode BAD_RANGE = ErrorCode_BadRange;
  static constexpr ErrorCode UNKNOWN_UUID = ErrorCode_InexistentFile;

  MemoryStorageArea area;
};

struct OnDisk
{
  static constexpr ErrorCode BAD_RANGE = ErrorCode_ParameterOutOfRange;
  static constexpr ErrorCode UNKNOWN_UUID = ErrorCode_RegularFileExpected;

  TemporaryFolder folder;
  // Members are built in the order of declaration, so the folder must stay above the area, which
  // needs its path and is destroyed before it.
  FilesystemStorage area{folder.GetPath()};
};

template <typename Kind>
struct StorageArea : testing::Test, Kind
{
};

using Kinds = testing::Types<InMemory, OnDisk>;
TYPED_TEST_SUITE(StorageArea, Kinds, );

TYPED_TEST(StorageArea, ReadsRangesWhoseEndIsExcluded)
{
  // The length is explicit because the first byte is zero, which would otherwise end the literal
  // at once.
  const std::string bytes("\0\xff\r\nef", 6);
  Create(this->area, UUID, bytes);
  EXPECT_TRUE(this->area.HasEfficientReadRange());

  EXPECT_EQ(Read(this->area, UUID, 0, 6), bytes);
  EXPECT_EQ(Read(this->area, UUID, 2, 5), "\r\ne");
  EXPECT_EQ(Read(this->area, UUID, 5, 6), "f");
  EXPECT_EQ(Read(this->area, UUID, 6, 6), "");

  EXPECT_RAISES(Read(this->area, UUID, 0, 7), TypeParam::BAD_RANGE);
  EXPECT_RAISES(Read(this->area, UUID, 3, 2), TypeParam::BAD_RANGE);
  // The largest end there is, to catch a bound check that overflows or narrows the value.
  EXPECT_RAISES(Read(this->area, UUID, 1, UINT64_MAX), TypeParam::BAD_RANGE);
}

TYPED_TEST(StorageArea, UuidNamesOneAttachmentWhateverItsTypeUntilRemoved)
{
  // Removing an unknown UUID is not an error.
  this->area.Remove(UUID, FileContentType_Dicom);
  Create(this->area, UUID, "first", FileContentType_DicomAsJson);
  EXPECT_RAISES(Create(this->area, UUID, "other"), ErrorCode_InternalError);
  EXPECT_EQ(Read(this->area, UUID, 0, 5), "first");

  // The type differs from the one used at creation, yet the attachment goes, since the UUID alone
  // designates it.
  this->area.Remove(UUID, FileContentType_Unknown);
  EXPECT_RAISES(Read(this->area, UUID, 0, 1), TypeParam::UNKNOWN_UUID);
  Create(this->area, UUID, "again");
  EXPECT_EQ(Read(this->area, UUID, 0, 5), "again");
}

TYPED_TEST(StorageArea, TakesNullContentOnlyWhenEmpty)
{
  EXPECT_RAISES(this->area.Create(UUID, nullptr, 1, FileContentType_Dicom), ErrorCode_NullPointer);
  this->area.Create(UUID, nullptr, 0, FileContentType_Dicom);
  EXPECT_EQ(Read(this->area, UUID, 0, 0), "");
  EXPECT_RAISES(Read(this->area, UUID, 0, 1), TypeParam::BAD_RANGE);
}

TYPED_TEST(StorageArea, ServesThreadsOnDistinctUuids)
{
  const auto work = [this](const std::string& uuid)
  {
    for (int i = 0; i < 50; i++)
    {
      Create(this->area, uuid, uuid);
      EXPECT_EQ(Read(this->area, uuid, 0, 36), uuid);
      this->area.Remove(uuid, FileContentType_Dicom);
    }
  };

  std::vector<std::thread> threads;
  for (const char first : {'0', '1', '2', '3'})
  {
    // Replaces the first character, so that each thread creates and removes under a UUID of its
    // own.
    threads.emplace_back(work, first + UUID.substr(1));
  }
  // A thread that is still joinable when destroyed terminates the program.
  for (std::thread& thread : threads)
  {
    thread.join();
  }
}
