/*
 * Checks who frees a block handed to a buffer, and when. Each block counts its releases in its
 * first character, so "1" at the end means freed once and "0" means still the caller's. The counts
 * are compared after the buffer's scope has ended, to include what its destructor frees.
 */
#include "Sources/MallocMemoryBuffer.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

namespace Tessark
{
namespace
{
// The blocks are digits that count how often they were freed.
void CountFree(void* block)
{
  ++*static_cast<char*>(block);
}

TEST(MallocMemoryBuffer, FreesEachBlockExactlyOnce)
{
  char replaced[] = "0", moved[] = "0ab", destroyed[] = "0";
  {
    MallocMemoryBuffer buffer;
    buffer.Assign(replaced, 1, CountFree);
    // Taking a new block frees the one held before, hence "1" in the first.
    buffer.Assign(moved, 3, CountFree);
    EXPECT_EQ(buffer.GetData(), static_cast<void*>(moved));
    EXPECT_EQ(buffer.GetSize(), 3u);

    std::string target = "stale";
    // The three bytes are copied before the block is freed, so the string still has "0ab" while
    // the block becomes "1ab".
    buffer.MoveToString(target);
    EXPECT_EQ(target, "0ab");
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.CopyToString(target);
    EXPECT_EQ(target, "");

    buffer.Assign(destroyed, 1, CountFree);
  }
  EXPECT_STREQ(replaced, "1");
  EXPECT_STREQ(moved, "1ab");
  EXPECT_STREQ(destroyed, "1");
}

TEST(MallocMemoryBuffer, LeavesRefusedAndEmptyBlocksToTheCaller)
{
  char held[] = "0", block[] = "0";
  {
    MallocMemoryBuffer buffer;
    buffer.Assign(held, 1, CountFree);
    EXPECT_RAISES(buffer.Assign(nullptr, 1, CountFree), ErrorCode_NullPointer);
    // The refused call has already let go of the held block.
    EXPECT_EQ(buffer.GetSize(), 0u);
    EXPECT_RAISES(buffer.Assign(block, 1, nullptr), ErrorCode_ParameterOutOfRange,
                  "No valid free() function provided");
    // An empty block is not taken over, so no function is needed to free it and the caller still
    // owns it.
    buffer.Assign(block, 0, nullptr);
    buffer.Assign(block, 0, CountFree);
  }
  EXPECT_STREQ(held, "1");
  EXPECT_STREQ(block, "0");
}

TEST(MallocMemoryBuffer, LogsAFailureOfItsDestructor)
{
  const Testing::CapturedLog log;
  char block = 0;
  // The temporary buffer is destroyed at the end of this statement. An exception leaving its
  // destructor would end the process, so it has to be caught and logged there.
  MallocMemoryBuffer().Assign(&block, 1,
                              [](void*) { throw TessarkException(ErrorCode_InternalError); });
  EXPECT_THAT(log.GetText(), testing::EndsWith("] Exception in destructor: Internal error\n"));
}
}  // namespace
}  // namespace Tessark
