/*
 * Checks that a buffer joins chunks in the order they came, whatever the size of its pending area,
 * can be reused after Flatten and keeps its content when an allocation fails.
 */
#include "Sources/ChunkedBuffer.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Tessark
{
namespace
{
TEST(ChunkedBuffer, YieldsItsPiecesInOrderWhateverThePendingSize)
{
  ChunkedBuffer buffer;
  EXPECT_EQ(buffer.GetPendingBufferSize(), 16384u);

  for (const size_t pendingSize : {16384, 0, 1, 8, 9})
  {
    SCOPED_TRACE(pendingSize);
    std::string expected = "pending";
    buffer.AddChunk(expected.cbegin(), expected.cend());
    buffer.AddChunk(expected.cend(), expected.cend());
    // Bytes added under the former size must survive the change.
    buffer.SetPendingBufferSize(pendingSize);

    char letter = 'a';
    for (const size_t size : {3, 5, 0, 1, 8, 7, 2, 9, 16000, 1000, 16384, 20000, 4})
    {
      // A new letter per piece makes a swap or loss visible.
      const std::string piece(size, letter++);
      buffer.AddChunk(piece);
      expected += piece;
      EXPECT_EQ(buffer.GetNumBytes(), expected.size());
    }

    std::string result = "stale";
    buffer.Flatten(result);
    EXPECT_EQ(result, expected);
    EXPECT_EQ(buffer.GetNumBytes(), 0u);
    EXPECT_EQ(buffer.GetPendingBufferSize(), pendingSize);

    buffer.Flatten(result);
    EXPECT_EQ(result, "");
  }
}

TEST(ChunkedBuffer, KeepsItsContentWhenAChunkCannotBeAllocated)
{
  ChunkedBuffer buffer;
  buffer.AddChunk("kept");
  // The size exceeds the literal, so the call must fail before it reads the bytes.
  EXPECT_RAISES(buffer.AddChunk("", SIZE_MAX), ErrorCode_NotEnoughMemory);

  std::string result = "stale";
  buffer.Flatten(result);
  EXPECT_EQ(result, "kept");
}
}  // namespace
}  // namespace Tessark
