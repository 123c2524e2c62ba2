#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
using ClampedSamples = PluginTest;

std::string Numbers(const std::vector<uint32_t>& values, size_t size)
{
  std::string bytes;
  for (uint32_t value : values)
  {
    for (size_t i = 0; i < size; i++)
    {
      bytes += static_cast<char>(value >> 8 * i);
    }
  }
  return bytes;
}

// A lossy 12-bit JPEG stream of 16 x 16 grey pixels, all of `value`: blocks of nothing but their DC
// coefficient, quantized by 1. The DC codes are 0 for the first block's size class, 10 for no
// difference; the AC code 0 ends a block.
std::string LossyJpegFrame(int value)
{
  const int coefficient = 8 * (value - 2048);
  int sizeClass = 0;
  while (std::abs(coefficient) >> sizeClass != 0)
  {
    sizeClass++;
  }
  const int bits = coefficient < 0 ? coefficient + (1 << sizeClass) - 1 : coefficient;

  std::string code = "0";
  for (int i = sizeClass - 1; i >= 0; i--)
  {
    code += bits >> i & 1 ? '1' : '0';
  }
  code += "0"
          "100"
          "100"
          "100";
  code.resize((code.size() + 7) / 8 * 8, '1');
  std::string scan;
  for (size_t i = 0; i < code.size(); i += 8)
  {
    scan += static_cast<char>(std::stoi(code.substr(i, 8), nullptr, 2));
  }

  const std::string codeLengths = Bytes({1, 1}) + std::string(14, '\0');
  return BigWords({0xffd8, 0xffdb, 67}) + Bytes({0}) + std::string(64, '\1') +           //
         BigWords({0xffc1, 11}) + Bytes({12, 0, 16, 0, 16, 1, 1, 0x11, 0}) +             //
         BigWords({0xffc4, 39}) + Bytes({0x00}) + codeLengths +                          //
         Bytes({static_cast<uint8_t>(sizeClass), 0, 0x10, 1}) + std::string(15, '\0') +  //
         Bytes({0}) + BigWords({0xffda, 8}) + Bytes({1, 1, 0, 0, 63, 0}) + scan +        //
         BigWords({0xffd9});
}

// An irreversible JPEG 2000 stream of 16 x 16 grey pixels without any coded data, so that all its
// samples are the middle of the stream's range: 2 ^ (precision - 1), or 0 if signed.
std::string LossyJpeg2000Frame(uint8_t precision, bool isSigned = false)
{
  const std::string sizeAndOrigin = BigWords({0, 16, 0, 16, 0, 0, 0, 0});
  return BigWords({0xff4f, 0xff51, 41, 0}) + sizeAndOrigin + sizeAndOrigin +                   //
         Bytes({0, 1, static_cast<uint8_t>((isSigned ? 0x80 : 0) | (precision - 1)), 1, 1}) +  //
         BigWords({0xff52, 12}) + Bytes({0, 0, 0, 1, 0, 0, 4, 4, 0, 0}) +                      //
         BigWords({0xff5c, 5}) + Bytes({0x41}) +
         BigWords({static_cast<uint16_t>(precision << 11)}) +
         BigWords({0xff90, 10, 0, 0, 15, 1}) +  //
         BigWords({0xff93}) + Bytes({0}) + BigWords({0xffd9});
}

// 16 x 16 samples of one value, of `size` bytes each.
std::string Frame(uint32_t value, size_t size)
{
  return Numbers(std::vector<uint32_t>(256, value), size);
}

// The pixels of a file in explicit VR little endian, where they are the last element.
std::string GetPixels(const std::string& file, size_t size)
{
  const size_t start = file.rfind(Header(PIXEL_DATA, "OW", size));
  return start == std::string::npos ? "" : file.substr(start + 12, size);
}
}  // namespace

// Readers of a new file cut a sample to Bits Stored, so a lossy codec's overshoot past white would
// turn black there: it becomes white instead, in every target. The decode callback keeps it.
TEST_F(ClampedSamples, AreTheNearestThatBitsStoredHoldsInEveryTarget)
{
  const Texts everyTarget = {EXPLICIT,  IMPLICIT,      EXPLICIT_BIG,   RLE, JPEG_LS, JPEG_LOSSLESS,
                             JPEG_2000, JPEG_LS_LOSSY, JPEG_2000_LOSSY};
  // A point transform makes a lossless JPEG stream lossy. Here it shifts each sample left by 4
  // bits, where the attributes then claim 12 of the 16, and the predictor's start moves from 2 ^ 15
  // to 2 ^ 11: 2304 in the stream comes out as 16 * (2304 + 2 ^ 11 - 2 ^ 15) mod 2 ^ 16 = 4096.
  std::string pointTransform = Transcode(
      Instance().SetSize(16, 16).SetBits(16, 16).SetPixels(Frame(2304, 2), "OW"), {JPEG_LOSSLESS});
  pointTransform[pointTransform.find("\xff\xda") + 9] = 4;
  pointTransform = Replace(pointTransform, Element(BITS_STORED, "US", Words({16})),
                           Element(BITS_STORED, "US", Words({12})));
  pointTransform = Replace(pointTransform, Element(HIGH_BIT, "US", Words({15})),
                           Element(HIGH_BIT, "US", Words({11})));
  Texts withLossyJpeg = everyTarget;
  withLossyJpeg.push_back(JPEG_EXTENDED);

  const struct
  {
    const char* name;
    std::string source;
    Texts targets;
    std::string clamped;
    std::string decoded;  // Empty where the decode callback takes no such samples
  } cases[] = {
      {"a point transform, 1 past 12 bits stored", pointTransform, withLossyJpeg, Frame(4095, 2),
       Frame(4096, 2)},
      {"lossy JPEG of 10 bits stored, 2 past them",
       Instance(JPEG_EXTENDED).SetSize(16, 16).SetBits(16, 10).SetFragments({LossyJpegFrame(1025)}),
       everyTarget, Frame(1023, 2), Frame(1025, 2)},
      {"lossy JPEG of 10 bits stored, half their range past them",
       Instance(JPEG_EXTENDED).SetSize(16, 16).SetBits(16, 10).SetFragments({LossyJpegFrame(1535)}),
       {EXPLICIT, JPEG_LS},
       Frame(1023, 2),
       Frame(1535, 2)},
      {"lossy JPEG 2000 of 11 bits stored, 1 past them",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(16, 11)
           .SetFragments({LossyJpeg2000Frame(12)}),
       everyTarget, Frame(2047, 2), Frame(2048, 2)},
      {"lossy JPEG 2000 in 32 bits",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(32, 12)
           .SetFragments({LossyJpeg2000Frame(13)}),
       {EXPLICIT, IMPLICIT, RLE},
       Frame(4095, 4),
       ""},
      {"lossy JPEG 2000 in 32 bits, signed and within them",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(32, 12)
           .Set(PIXEL_REPRESENTATION, 1)
           .SetFragments({LossyJpeg2000Frame(13, true)}),
       {EXPLICIT, RLE},
       Frame(0, 4),
       ""},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    if (!row.decoded.empty())
    {
      EXPECT_EQ(DecodePixels(row.source), row.decoded);
    }
    for (const std::string& target : row.targets)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(row.source, {target}), {EXPLICIT});
      EXPECT_EQ(GetPixels(answer, row.clamped.size()), row.clamped);
    }
  }
}

// No coding error strays by half the range of Bits Stored: such samples have more bits than the
// attributes say, and cutting or clamping them would both give a wrong picture.
TEST_F(ClampedSamples, AreRefusedWhereTheStreamPlainlyHasMoreBits)
{
  const struct
  {
    const char* name;
    std::string source;
    std::string decoded;
  } cases[] = {
      {"lossy JPEG of 10 bits stored, 513 past them",
       Instance(JPEG_EXTENDED).SetSize(16, 16).SetBits(16, 10).SetFragments({LossyJpegFrame(1536)}),
       Frame(1536, 2)},
      {"lossy JPEG 2000 of 12 bits stored, 16 bits in the stream",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(16, 12)
           .SetFragments({LossyJpeg2000Frame(16)}),
       Frame(32768, 2)},
  };
  for (const auto& [name, source, decoded] : cases)
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(DecodePixels(source), decoded);
    for (const char* target : {EXPLICIT, RLE, JPEG_2000})
    {
      SCOPED_TRACE(target);
      EXPECT_THAT(
          FailToTranscode(source, {target}),
          testing::ElementsAre(testing::HasSubstr("Lossy samples lie too far beyond Bits Stored"),
                               "INFO Cannot transcode image using GDCM: Not implemented yet"));
    }
  }
}
}  // namespace Tessark::Testing
