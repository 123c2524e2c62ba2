#include "Plugin/Codecs/GdcmValues.h"

#include <gdcmJPEGCodec.h>
#include <gdcmJPEGLSCodec.h>
#include <gdcmSequenceOfFragments.h>
#include <gtest/gtest.h>

#include <string>

namespace TessarkPlugins
{
namespace
{
// Tells which of its libraries the codec chose.
class ProbedJpegCodec : public gdcm::JPEGCodec
{
public:
  int GetSampleSize() const { return BitSample; }
};

// The precision of the first frame header, or 0.
int GetPrecision(const std::string& stream)
{
  for (size_t i = 0; i + 4 < stream.size(); i++)
  {
    const auto marker = static_cast<unsigned char>(stream[i + 1]);
    if (stream[i] == '\xff' && marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
        marker != 0xc8 && marker != 0xcc)
    {
      return static_cast<unsigned char>(stream[i + 4]);
    }
  }
  return 0;
}
}  // namespace

// A GDCM that takes 12 bits allocated as packed samples would read past the frame, and scramble it.
TEST(CodecFrame, HandsTheJpegCodecTwelveBitSamplesInSixteenBits)
{
  const struct
  {
    unsigned bitsCount;
    unsigned bitsAllocated;
  } cases[] = {{8, 8}, {12, 16}, {16, 16}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.bitsCount);
    ProbedJpegCodec codec;
    CodecFrame{7, 5, c.bitsCount}.Configure(codec);
    EXPECT_EQ(codec.GetPixelFormat().GetBitsAllocated(), c.bitsAllocated);
    EXPECT_EQ(codec.GetPixelFormat().GetBitsStored(), c.bitsCount);
    EXPECT_EQ(codec.GetPixelFormat().GetHighBit(), c.bitsCount - 1);
    EXPECT_EQ(codec.GetSampleSize(), static_cast<int>(c.bitsCount));
  }

  gdcm::JPEGLSCodec other;
  CodecFrame{7, 5, 16}.Configure(other);
  EXPECT_EQ(other.GetPixelFormat().GetBitsAllocated(), 16);
}

// 35 samples take 70 bytes, which are not a whole number of packed pairs.
TEST(CodecFrame, EncodesTwelveBitSamplesInTheTwelveBitLibrary)
{
  GdcmBuffer frame(7 * 5 * 2);
  for (size_t i = 0; i < 7 * 5; i++)
  {
    frame.GetData()[2 * i] = static_cast<char>(i * 7);
    frame.GetData()[2 * i + 1] = static_cast<char>(i % 16);
  }

  gdcm::JPEGCodec codec;
  codec.SetLossless(false);
  CodecFrame{7, 5, 12}.Configure(codec);
  gdcm::DataElement encoded;
  ASSERT_TRUE(codec.Code(frame.AsPixelData(), encoded));
  const gdcm::ByteValue& stream = *encoded.GetSequenceOfFragments()->GetFragment(0).GetByteValue();
  EXPECT_EQ(GetPrecision({stream.GetPointer(), stream.GetLength()}), 12);
}
}  // namespace TessarkPlugins
