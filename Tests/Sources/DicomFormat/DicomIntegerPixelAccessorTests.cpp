/*
 * Checks how integer pixels are taken out of raw DICOM frames, by hand-made bytes and by
 * comparison with pydicom. ReadAll drives the accessor as a caller would: it constructs it over a
 * buffer, selects a frame, then asks for values by column, row and channel. ReadOnePixel narrows
 * this to a single pixel so that the bit layout can be varied alone. Unsupported or inconsistent
 * layouts are expected to raise an error before any value is compared.
 */
#include "Sources/DicomFormat/DicomIntegerPixelAccessor.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/algorithm/hex.hpp>

#include <algorithm>
#include <iterator>

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
using Bytes = std::vector<uint8_t>;
using Values = std::vector<int32_t>;

// By frame, row, column and channel.
Values ReadAll(const DicomMap& map, const Bytes& bytes)
{
  // The accessor works on the caller's buffer, which must therefore outlive it.
  DicomIntegerPixelAccessor accessor(map, bytes.data(), bytes.size());
  const DicomImageInformation& image = accessor.GetInformation();
  Values values;
  for (uint32_t frame = 0; frame < image.GetNumberOfFrames(); frame++)
  {
    accessor.SetCurrentFrame(frame);
    for (uint32_t pixel = 0; pixel < image.GetWidth() * image.GetHeight(); pixel++)
    {
      for (uint32_t channel = 0; channel < image.GetChannelCount(); channel++)
      {
        // The running index becomes a column and a row: in an image 2 wide, pixel 3 is column 1 of
        // row 1.
        values.push_back(
            accessor.GetValue(pixel % image.GetWidth(), pixel / image.GetWidth(), channel));
      }
    }
  }
  return values;
}

// The bytes are little-endian, and there may be more of them than the pixel needs.
int32_t ReadOnePixel(uint32_t allocated, uint32_t stored, uint32_t highBit, bool isSigned,
                     const Bytes& bytes)
{
  return ReadAll(*MakeMap({{DICOM_TAG_COLUMNS, "1"},
                           {DICOM_TAG_ROWS, "1"},
                           {DICOM_TAG_BITS_ALLOCATED, std::to_string(allocated)},
                           {DICOM_TAG_BITS_STORED, std::to_string(stored)},
                           {DICOM_TAG_HIGH_BIT, std::to_string(highBit)},
                           {DICOM_TAG_PIXEL_REPRESENTATION, isSigned ? "1" : "0"}}),
                 bytes)
      .at(0);
}

// A frame takes 2 * 2 pixels * 2 samples * 1 byte = 8 bytes, so both take the 16 bytes below.
const Texts TWO_FRAMES = {{DICOM_TAG_COLUMNS, "2"},
                          {DICOM_TAG_ROWS, "2"},
                          {DICOM_TAG_NUMBER_OF_FRAMES, "2"},
                          {DICOM_TAG_SAMPLES_PER_PIXEL, "2"},
                          {DICOM_TAG_BITS_ALLOCATED, "8"}};
const Bytes TWO_FRAMES_BYTES = {1, 2, 3, 4, 5, 6, 7, 8, 13, 12, 11, 14, 15, 16, 17, 255};
}  // namespace

TEST(DicomIntegerPixelAccessor, ReadsTheSameValuesAsPydicom)
{
  const std::map<std::string, ErrorCode> refused = {
      {"MR_truncated.dcm", ErrorCode_BadFileFormat},
      {"SC_ybr_full_422_uncompressed.dcm", ErrorCode_BadFileFormat},  // Subsampled
      {"badVR.dcm", ErrorCode_NotImplemented},                        // "1A" frames
      {"nested_priv_SQ.dcm", ErrorCode_NotImplemented},               // No description
      {"rtdose.dcm", ErrorCode_NotImplemented},                       // 32 bits stored
      {"rtdose_1frame.dcm", ErrorCode_NotImplemented},
  };
  const Json::Value samples = AskPydicom("pixels");
  // Without this, an empty or very short answer from Python would let the loop pass with little or
  // nothing compared.
  ASSERT_GT(samples.size(), refused.size());
  for (const std::string& name : samples.getMemberNames())
  {
    SCOPED_TRACE(name);
    DicomMap map;
    map.FromDicomAsJson(samples[name]["description"], false, false);
    Bytes bytes;
    boost::algorithm::unhex(samples[name]["bytes"].asString(), std::back_inserter(bytes));
    if (refused.count(name) != 0)
    {
      EXPECT_RAISES(ReadAll(map, bytes), refused.at(name));
      continue;
    }

    std::istringstream numbers(samples[name]["values"].asString());
    Values expected(std::istream_iterator<int32_t>(numbers), {});
    if (map.GetValue(DICOM_TAG_BITS_STORED).GetContent() == "1")
    {
      // Pydicom gives the set pixels of a one-bit image as 1, whereas the accessor gives 255.
      std::replace(expected.begin(), expected.end(), 1, 255);
    }
    EXPECT_EQ(ReadAll(map, bytes), expected);
  }
}

TEST(DicomIntegerPixelAccessor, TakesOnlyTheStoredBits)
{
  // The word is 0x0fff: all 12 stored bits are set, which is -1 when signed.
  EXPECT_EQ(ReadOnePixel(16, 12, 11, true, {0xff, 0x0f}), -1);
  EXPECT_EQ(ReadOnePixel(16, 12, 11, true, {0xff, 0x07}), 2047);
  EXPECT_EQ(ReadOnePixel(16, 12, 11, true, {0x00, 0x08}), -2048);
  // The four set bits lie above the high bit and must not leak into the value.
  EXPECT_EQ(ReadOnePixel(16, 12, 11, true, {0x00, 0xf0}), 0);
  // With the high bit at 15, the 12 stored bits start at bit 4: 0xfff0 >> 4 = 4095.
  EXPECT_EQ(ReadOnePixel(16, 12, 15, false, {0xf0, 0xff}), 4095);
  EXPECT_EQ(ReadOnePixel(24, 24, 23, false, {0x56, 0x34, 0x92}), 0x923456);
  EXPECT_EQ(ReadOnePixel(32, 31, 30, false, {0xff, 0xff, 0xff, 0xff}), 0x7fffffff);
  // The 31 stored bits start at bit 1, so 0x80000001 becomes 0x40000000. Its top bit is the sign,
  // hence -2^30.
  EXPECT_EQ(ReadOnePixel(32, 31, 31, true, {0x01, 0x00, 0x00, 0x80}), -0x40000000);
}

TEST(DicomIntegerPixelAccessor, RefusesStoredBitsThatItCannotPlace)
{
  const Bytes bytes(4);
  EXPECT_RAISES(ReadOnePixel(32, 32, 31, false, bytes), ErrorCode_NotImplemented,
                "No support for BitsAllocated > 32 or BitsStored >= 32");
  EXPECT_RAISES(ReadOnePixel(16, 0, 0, true, bytes), ErrorCode_BadFileFormat);
  // In 32-bit arithmetic 0 - 1 is 0xffffffff, so this high bit would agree with zero stored bits
  // unless zero is refused by itself.
  EXPECT_RAISES(ReadOnePixel(1, 0, 0xffffffff, false, bytes), ErrorCode_BadFileFormat);
  // Twelve stored bits need a high bit of at least 11, and 16 allocated bits end at bit 15, so
  // both 10 and 16 are out.
  EXPECT_RAISES(ReadOnePixel(16, 12, 10, false, bytes), ErrorCode_BadFileFormat);
  EXPECT_RAISES(ReadOnePixel(16, 12, 16, false, bytes), ErrorCode_BadFileFormat);
}

TEST(DicomIntegerPixelAccessor, InterleavesThePlanesOfEachFrame)
{
  // Each frame holds four bytes of channel 0, then four of channel 1. So 1 pairs with 5 in the
  // first frame and 13 with 15 in the second.
  EXPECT_EQ(
      ReadAll(*MakeMap(TWO_FRAMES, {{DICOM_TAG_PLANAR_CONFIGURATION, "1"}}), TWO_FRAMES_BYTES),
      (Values{1, 5, 2, 6, 3, 7, 4, 8, 13, 15, 12, 16, 11, 17, 14, 255}));
}

TEST(DicomIntegerPixelAccessor, NeedsTheBytesOfEveryFrame)
{
  // One byte less than the two frames need.
  EXPECT_RAISES(ReadAll(*MakeMap(TWO_FRAMES), Bytes(15)), ErrorCode_BadFileFormat, "Invalid size");

  // 2^29 frames of 8 bytes take 0 bytes in 32-bit arithmetic.
  EXPECT_RAISES(ReadAll(*MakeMap(TWO_FRAMES, {{DICOM_TAG_NUMBER_OF_FRAMES, "536870912"}}), {}),
                ErrorCode_BadFileFormat, "Invalid size");
}

TEST(DicomIntegerPixelAccessor, FindsTheExtremesOfTheCurrentFrame)
{
  // The map is a temporary that is gone after this statement, so the accessor cannot rely on it
  // later.
  DicomIntegerPixelAccessor accessor(*MakeMap(TWO_FRAMES), TWO_FRAMES_BYTES.data(), 16);
  accessor.SetCurrentFrame(1);
  // A refused frame number must leave the current frame at 1.
  EXPECT_RAISES(accessor.SetCurrentFrame(2), ErrorCode_ParameterOutOfRange);
  EXPECT_EQ(accessor.GetCurrentFrame(), 1u);
  // The pointer and the size describe the whole buffer, whichever frame is current.
  EXPECT_EQ(accessor.GetPixelData(), TWO_FRAMES_BYTES.data());
  EXPECT_EQ(accessor.GetSize(), 16u);

  std::pair<int32_t, int32_t> range;
  accessor.GetExtremeValues(range.first, range.second);
  // The first frame holds 1, so a minimum of 11 proves that only the second was scanned.
  EXPECT_EQ(range, std::pair(11, 255));

  // Without columns there is no pixel to start from, and both extremes become 0. The null buffer
  // is not a problem as no byte is needed.
  DicomIntegerPixelAccessor(*MakeMap(TWO_FRAMES, {{DICOM_TAG_COLUMNS, "0"}}), nullptr, 0)
      .GetExtremeValues(range.first, range.second);
  EXPECT_EQ(range, std::pair(0, 0));
}
