/*
 * Checks the texts for sizes, durations and transfer speeds, whose unit depends on the magnitude.
 */
#include "Sources/Toolbox.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
constexpr uint64_t SECOND = 1'000'000'000;

TEST(ToolboxHumanReadable, SizesStepBy1024UpToTerabytes)
{
  // No unit follows the terabyte, so 2^51 / 2^40 stays at 2048.00TB.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0 bytes"},      {1023, "1023 bytes"}, {1024, "1.00KB"},          {1536, "1.50KB"},
      {1 << 20, "1.00MB"}, {1 << 30, "1.00GB"},  {1ull << 51, "2048.00TB"},
  };
  for (const auto& [size, expected] : cases)
  {
    EXPECT_EQ(Toolbox::GetHumanFileSize(size), expected);
  }
}

TEST(ToolboxHumanReadable, DurationsStepBy1000UpToSeconds)
{
  const std::pair<uint64_t, const char*> cases[] = {
      {999, "999ns"}, {1000, "1.00us"}, {1'256'000, "1.26ms"}, {3600 * SECOND, "3600.00s"}};
  for (const auto& [duration, expected] : cases)
  {
    EXPECT_EQ(Toolbox::GetHumanDuration(duration), expected);
  }
}

TEST(ToolboxHumanReadable, SpeedsAreInBitsPerSecond)
{
  EXPECT_EQ(Toolbox::GetHumanTransferSpeed(false, 1, SECOND), "8bps");
  // Below 1000 the number is not cut to two decimals: 8 bits in 3 seconds give 2.66667.
  EXPECT_EQ(Toolbox::GetHumanTransferSpeed(false, 1, 3 * SECOND), "2.66667bps");
  EXPECT_EQ(Toolbox::GetHumanTransferSpeed(false, 125'000, SECOND), "1.00Mbps");
  EXPECT_EQ(Toolbox::GetHumanTransferSpeed(true, 1024, SECOND), "1.00KB in 1.00s = 8.19kbps");
  // A duration of 0 must not divide by zero; the result is that of 1ns, as 8000 bits * 10^9 = 8000
  // * 10^9 per second.
  EXPECT_EQ(Toolbox::GetHumanTransferSpeed(true, 1000, 0), "1000 bytes in 0ns = 8000.00Gbps");
}
}  // namespace
}  // namespace Tessark
