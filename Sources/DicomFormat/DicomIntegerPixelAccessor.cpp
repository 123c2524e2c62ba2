/*
 * Locates a sample by byte offsets and decodes it into a signed integer. The constructor does the
 * checking once and derives the masks and the frame and row offsets; GetValue then relies on them
 * without checking again. SetCurrentFrame chooses the frame that later calls to GetValue and
 * GetExtremeValues read.
 */
#include "Sources/DicomFormat/DicomIntegerPixelAccessor.h"

#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/TessarkException.h"

#include <algorithm>
#include <cassert>

namespace Tessark
{
DicomIntegerPixelAccessor::DicomIntegerPixelAccessor(const DicomMap& map, const void* pixelData,
                                                     std::size_t size) :
  information_(map), pixelData_(static_cast<const char*>(pixelData)), size_(size)
{
  const uint32_t bitsStored = information_.GetBitsStored();
  const uint32_t bitsAllocated = information_.GetBitsAllocated();
  const uint32_t highBit = information_.GetHighBit();
  // With at most 31 stored bits, even the largest unsigned sample, 2^31 - 1, fits the int32_t that
  // GetValue returns.
  if (bitsStored >= 32)
  {
    throw TessarkException(ErrorCode_NotImplemented,
                           "No support for BitsAllocated > 32 or BitsStored >= 32");
  }
  // Zero is tested first because bitsStored - 1 would wrap around. The second test keeps GetShift
  // from going below zero: 12 stored bits with high bit 15 give a shift of 4, with high bit 11 a
  // shift of 0.
  if (bitsStored == 0 || highBit < bitsStored - 1 || highBit >= bitsAllocated)
  {
    throw TessarkException(ErrorCode_BadFileFormat,
                           "BitsStored and HighBit do not fit within BitsAllocated");
  }

  // Fewer than 2^32 frames of at most 2^32 bytes cannot overflow.
  frameOffset_ = information_.GetFrameSize();
  if (size < information_.GetNumberOfFrames() * frameOffset_)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "Invalid size");
  }

  // For 12 stored bits, topBit is 0x800. A signed image gets signMask_ 0x800 and mask_ 0x7FF, an
  // unsigned one 0 and 0xFFF.
  const uint32_t topBit = uint32_t{1} << (bitsStored - 1);
  signMask_ = information_.IsSigned() ? topBit : 0;
  mask_ = (2 * topBit - 1) & ~signMask_;

  const std::size_t valuesPerPixel = information_.IsPlanar() ? 1 : information_.GetChannelCount();
  // A planar row holds one channel only. Multiplying before dividing matters for 1-bit images: 16
  // pixels give 2 bytes, while 1 / 8 alone would give 0.
  rowOffset_ = information_.GetWidth() * valuesPerPixel * bitsAllocated / 8;
}

void DicomIntegerPixelAccessor::SetCurrentFrame(uint32_t frame)
{
  if (frame >= information_.GetNumberOfFrames())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  frame_ = frame;
}

int32_t DicomIntegerPixelAccessor::GetValue(uint32_t x, uint32_t y, uint32_t channel) const
{
  const std::size_t channels = information_.GetChannelCount();
  assert(x < information_.GetWidth() && y < information_.GetHeight() && channel < channels);

  ByteCursor cursor({pixelData_, size_});
  cursor.Skip(frame_ * frameOffset_ + y * rowOffset_);
  // This branch must come before GetBytesPerValue, which raises for a 1-bit image. The lowest bit
  // of a byte is its leftmost pixel: x = 10 is bit 2 of byte 1.
  if (information_.GetBitsStored() == 1)
  {
    cursor.Skip(x / 8);
    return ((cursor.ReadUint8() >> (x % 8)) & 1) != 0 ? 255 : 0;
  }

  const std::size_t bytesPerValue = information_.GetBytesPerValue();
  // Planar data skips whole planes: a 10 x 10 image with three 8-bit channels has planes of 100
  // bytes, so channel 2 starts at 200. In interleaved data of that kind, x = 4 and channel 2 skip
  // 4 * 3 + 2 = 14 bytes.
  cursor.Skip(information_.IsPlanar() ? channel * (frameOffset_ / channels) + x * bytesPerValue
                                      : (x * channels + channel) * bytesPerValue);
  uint32_t cell = 0;
  for (std::size_t i = 0; i < bytesPerValue; i++)
  {
    cell |= uint32_t{cursor.ReadUint8()} << (8 * i);
  }

  // In two's complement, the sign bit weighs minus its own value.
  const uint32_t stored = cell >> information_.GetShift();
  // Masking also drops any bits above the high bit. For a signed 12-bit sample, 0xFFF gives 0x7FF
  // - 0x800 = -1.
  return static_cast<int32_t>(stored & mask_) - static_cast<int32_t>(stored & signMask_);
}

void DicomIntegerPixelAccessor::GetExtremeValues(int32_t& min, int32_t& max) const
{
  // Starting from a real sample matters: with values from 5 to 9, a start at 0 would give a
  // minimum of 0. An empty frame has no first sample to read.
  min = max = frameOffset_ == 0 ? 0 : GetValue(0, 0, 0);
  for (uint32_t y = 0; y < information_.GetHeight(); y++)
  {
    for (uint32_t x = 0; x < information_.GetWidth(); x++)
    {
      for (uint32_t channel = 0; channel < information_.GetChannelCount(); channel++)
      {
        const int32_t value = GetValue(x, y, channel);
        min = std::min(min, value);
        max = std::max(max, value);
      }
    }
  }
}
}  // namespace Tessark
