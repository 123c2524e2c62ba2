/*
 * Exercises a reader that is told a block size first and then asked for the block, possibly
 * several times while its stream is still being filled. Schedule and Read must alternate: a
 * successful Read ends the block and a failed one leaves it pending.
 */
#include "Sources/DicomFormat/StreamBlockReader.h"
#include "Tests/Support/ExpectRaises.h"

#include <limits>
#include <sstream>

using namespace Tessark;

TEST(StreamBlockReader, ResumesABlockWhenMoreBytesArrive)
{
  const std::string head(100000, 'a');
  std::stringbuf pipe;
  std::istream stream(&pipe);
  StreamBlockReader reader(stream);
  reader.Schedule(head.size() + 2);

  std::string block = "stale";
  std::ostream(&pipe) << head;
  EXPECT_FALSE(reader.Read(block));
  // Asking again without new bytes must neither lose nor repeat the 100000 already received.
  EXPECT_FALSE(reader.Read(block));
  // Progress counts whole blocks only, so a partial one still reads as zero.
  EXPECT_EQ(reader.GetProcessedBytes(), 0u);

  std::ostream(&pipe) << "bcd";
  EXPECT_TRUE(reader.Read(block));
  EXPECT_EQ(block, head + "bc");
  EXPECT_EQ(reader.GetProcessedBytes(), 100002u);
  // The block ended at "c"; the byte after it stays in the stream.
  EXPECT_EQ(stream.get(), 'd');
}

TEST(StreamBlockReader, DeliversEachScheduledBlockOnce)
{
  std::istringstream stream("ab");
  StreamBlockReader reader(stream);
  std::string block;
  reader.Schedule(2);
  EXPECT_RAISES(reader.Schedule(1), ErrorCode_BadSequenceOfCalls);
  EXPECT_TRUE(reader.Read(block));
  EXPECT_RAISES(reader.Read(block), ErrorCode_BadSequenceOfCalls);

  // An empty block follows the same protocol and replaces the old text.
  reader.Schedule(0);
  EXPECT_TRUE(reader.Read(block));
  EXPECT_EQ(block, "");
}

TEST(StreamBlockReader, TakesNoMemoryForBytesThatNeverArrive)
{
  std::istringstream stream("a few bytes");
  StreamBlockReader reader(stream);
  std::string block;
  // Reserving the announced size up front would raise here instead of returning false.
  reader.Schedule(std::numeric_limits<std::size_t>::max());
  EXPECT_FALSE(reader.Read(block));
}
