/*
 * Checks that the adapter passes creation, range reads and removal on to the area it was built on,
 * and that it cannot be built on a null one.
 */
#include "Sources/FileStorage/MemoryStorageArea.h"
#include "Sources/FileStorage/PluginStorageAreaAdapter.h"
#include "Tests/Sources/FileStorage/Attachments.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

using namespace Tessark;
using namespace Tessark::Testing;

TEST(PluginStorageAreaAdapter, ForwardsToItsAreaWithoutCustomData)
{
  PluginStorageAreaAdapter adapter(new MemoryStorageArea);
  // Starts non-empty to show that creation overwrites it, rather than leaving the caller's old
  // value.
  std::string customData = "stale";
  adapter.Create(customData, UUID, "abcdef", 6, FileContentType_Dicom, CompressionType_ZlibWithSize,
                 nullptr);
  EXPECT_EQ(customData, "");

  // Called before and after the removal with the same arguments, so the final error comes from the
  // removal. Bytes 1 to 4 of "abcdef", end excluded, are "bcd".
  const auto read = [&] { return adapter.ReadRange(UUID, FileContentType_Dicom, 1, 4, "ignored"); };
  EXPECT_EQ(TakeBytes(read()), "bcd");
  adapter.Remove(UUID, FileContentType_Dicom, "ignored");
  EXPECT_RAISES(read(), ErrorCode_InexistentFile);
}

TEST(PluginStorageAreaAdapter, NeedsAnAreaAndTellsWhetherItsRangesAreEfficient)
{
  struct SlowArea : MemoryStorageArea
  {
    bool HasEfficientReadRange() const override { return false; }
  };

  EXPECT_TRUE(PluginStorageAreaAdapter(new MemoryStorageArea).HasEfficientReadRange());
  EXPECT_FALSE(PluginStorageAreaAdapter(new SlowArea).HasEfficientReadRange());
  EXPECT_RAISES(PluginStorageAreaAdapter(nullptr), ErrorCode_NullPointer);
}
