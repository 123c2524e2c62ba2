/*
 * Checks that a block read from a cursor keeps its byte order but not its reach, and that a
 * refused read or skip leaves the position unchanged.
 */
#include "Sources/DicomFormat/ByteCursor.h"
#include "Tests/Support/ExpectRaises.h"

#include <cstdint>

using namespace Tessark;

TEST(ByteCursor, ABlockKeepsTheByteOrderAndEndsAtItsOwnEnd)
{
  ByteCursor cursor("\x81\x02\x03rest", ByteCursor::Order::BigEndian);
  ByteCursor block = cursor.ReadBlock(3);
  EXPECT_EQ(block.ReadUint16(), 0x8102);
  EXPECT_FALSE(block.StartsWith("\x03r"));
  // One byte, 0x03, is left in the block, so two cannot be read although the parent cursor has
  // more.
  EXPECT_RAISES(block.ReadUint16(), ErrorCode_BadFileFormat);
  EXPECT_TRUE(cursor.StartsWith("re"));
}

TEST(ByteCursor, StaysWhereItWasAfterAReadBeyondTheEnd)
{
  ByteCursor cursor("abc");
  EXPECT_RAISES(cursor.ReadUint32(), ErrorCode_BadFileFormat);
  EXPECT_RAISES(cursor.Skip(SIZE_MAX), ErrorCode_BadFileFormat);
  EXPECT_EQ(cursor.GetRemainingBytes(), "abc");
}
