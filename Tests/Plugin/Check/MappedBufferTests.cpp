/*
 * Checks that a buffer grows within its reservation without moving, and that trimming lowers the
 * limit.
 */
#include "Plugin/Check/MappedBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Tessark::Testing
{
namespace
{
using TessarkPlugins::MappedBuffer;

constexpr size_t MOST = size_t{1} << 30;

TEST(MappedBuffer, GrowsInPlaceKeepingItsBytes)
{
  MappedBuffer buffer(MOST);
  buffer.Grow(5);
  std::string("bytes").copy(buffer.GetData(), 5);
  const char* const data = buffer.GetData();

  // A pointer taken before Grow() stays valid, and the added bytes read as zero up to the last
  // one.
  buffer.Grow(MOST);
  EXPECT_EQ(buffer.GetData(), data);
  EXPECT_EQ(buffer.GetSize(), MOST);
  EXPECT_EQ(buffer.GetBytes().substr(0, 6), std::string("bytes\0", 6));
  EXPECT_EQ(buffer.GetData()[MOST - 1], '\0');

  MappedBuffer moved(std::move(buffer));
  moved.Trim(5);
  EXPECT_EQ(moved.GetBytes(), "bytes");
  EXPECT_EQ(buffer.GetSize(), 0u);
}

TEST(MappedBuffer, GrowsNoFurtherThanReserved)
{
  MappedBuffer buffer(100);
  EXPECT_THROW(buffer.Grow(MOST), std::length_error);
  buffer.Grow(100);
  buffer.Trim(10);
  // Trim(10) gave up the rest of the 100 bytes, so 11 is too much for both calls.
  EXPECT_THROW(buffer.Grow(11), std::length_error);
  EXPECT_THROW(buffer.Trim(11), std::length_error);
}
}  // namespace
}  // namespace Tessark::Testing
