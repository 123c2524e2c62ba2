/*
 * Checks the sample helpers on frames built in memory, with one table row per pixel layout. The
 * first test turns integers into raw bytes with ToFrame, measures how far they stray from the
 * range of the stored bits, clamps them in place and compares the bytes. The second fills a frame
 * with a known byte pattern and finds each expected plane by index arithmetic, to compare it with
 * what CopyBytePlane writes.
 */
#include "Plugin/Codecs/Samples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TessarkPlugins
{
namespace
{
// Little-endian samples of the description's size; a negative one in two's complement.
std::string ToFrame(const std::vector<int64_t>& values, const PixelDescription& pixels)
{
  std::string frame;
  for (int64_t value : values)
  {
    for (size_t i = 0; i < pixels.GetSampleSize(); i++)
    {
      // The narrowing to char keeps the lowest eight bits of the shifted value, so -2 in 16 bits
      // gives fe, then ff.
      frame += static_cast<char>(static_cast<uint64_t>(value) >> 8 * i);
    }
  }
  return frame;
}
}  // namespace

TEST(Samples, AreClampedToTheRangeOfBitsStoredAsTheirSignHasIt)
{
  // Signed 31-bit samples run from -BILLION to BILLION - 1, so in that row -BILLION - 5 is 5 too
  // low and BILLION is 1 too high.
  constexpr int64_t BILLION = int64_t{1} << 30;
  const struct
  {
    unsigned bitsAllocated;
    unsigned bitsStored;
    bool isSigned;
    std::vector<int64_t> samples;
    std::vector<int64_t> clamped;
    // The largest distance of a sample beyond the range, not a sum: 10 unsigned bits end at 1023,
    // so 1536 gives 513, although 1024 and 1026 are outside too.
    uint64_t farthest;
  } cases[] = {
      {8, 8, false, {0, 255}, {0, 255}, 0},
      {16, 10, false, {0, 1023, 1024, 1026, 1536}, {0, 1023, 1023, 1023, 1023}, 513},
      {16, 12, true, {-2048, 2047, 2049, -2050, 0}, {-2048, 2047, 2047, -2048, 0}, 2},
      {16, 16, true, {-32768, 32767}, {-32768, 32767}, 0},
      {32, 12, false, {4095, 4096, 0}, {4095, 4095, 0}, 1},
      {32, 31, true, {-BILLION - 5, BILLION, -1}, {-BILLION, BILLION - 1, -1}, 5},
      {32, 32, false, {0xffffffff, 0}, {0xffffffff, 0}, 0},
      {32, 32, true, {-2 * BILLION, 2 * BILLION - 1}, {-2 * BILLION, 2 * BILLION - 1}, 0},
  };
  for (const auto& row : cases)
  {
    PixelDescription pixels;
    pixels.width = static_cast<uint32_t>(row.samples.size());
    pixels.height = 1;
    pixels.samplesPerPixel = 1;
    pixels.bitsAllocated = row.bitsAllocated;
    pixels.bitsStored = row.bitsStored;
    pixels.isSigned = row.isSigned;
    SCOPED_TRACE(testing::Message() << row.bitsStored << " of " << row.bitsAllocated
                                    << (row.isSigned ? " signed" : " unsigned"));

    std::string frame = ToFrame(row.samples, pixels);
    // This has to come before the clamping, which overwrites the frame.
    EXPECT_EQ(MeasureOvershoot(frame.data(), pixels), row.farthest);
    ClampToBitsStored(frame.data(), pixels);
    EXPECT_EQ(frame, ToFrame(row.clamped, pixels));
    EXPECT_EQ(MeasureOvershoot(frame.data(), pixels), 0u);
  }
}

// Long enough for the vectorised loops, and with a remainder beyond them.
TEST(Samples, CopyIntoAPlaneEachByteOfOneChannel)
{
  const struct
  {
    unsigned bitsAllocated;
    unsigned samplesPerPixel;
  } layouts[] = {{8, 1}, {16, 1}, {32, 1}, {8, 3}, {16, 3}, {32, 3}, {8, 2}, {16, 4}};
  for (const auto& layout : layouts)
  {
    PixelDescription pixels;
    pixels.width = 37;
    pixels.height = 3;
    pixels.samplesPerPixel = layout.samplesPerPixel;
    pixels.bitsAllocated = layout.bitsAllocated;
    SCOPED_TRACE(testing::Message() << layout.samplesPerPixel << " x " << layout.bitsAllocated);

    // A prime modulus, so that no stride finds the same values again.
    const auto byteAt = [](size_t offset) { return static_cast<char>(offset % 251); };
    std::string frame(pixels.GetFrameSize(), 0);
    for (size_t offset = 0; offset < frame.size(); offset++)
    {
      frame[offset] = byteAt(offset);
    }

    for (size_t channel = 0; channel < pixels.samplesPerPixel; channel++)
    {
      for (size_t byte = 0; byte < pixels.GetSampleSize(); byte++)
      {
        std::string expected;
        for (size_t i = 0; i < pixels.GetPixelsPerFrame(); i++)
        {
          // Channels are interleaved: with three 16-bit channels, byte 1 of channel 1 in pixel 2
          // is at 2 * 6 + 1 * 2 + 1 = 15.
          expected += byteAt(i * pixels.GetPixelSize() + channel * pixels.GetSampleSize() + byte);
        }
        // The copy gets only a bare pointer, so the plane must already hold one byte per pixel,
        // here 37 * 3 = 111.
        std::string plane(pixels.GetPixelsPerFrame(), 0);
        CopyBytePlane(plane.data(), frame.data(), pixels, channel, byte);
        EXPECT_EQ(plane, expected) << "channel " << channel << ", byte " << byte;
      }
    }
  }
}
}  // namespace TessarkPlugins
