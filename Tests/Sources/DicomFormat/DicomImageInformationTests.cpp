/*
 * Checks how the image description in a DICOM map is parsed, validated and turned into frame
 * sizes, pixel formats and rendering parameters. Read lays a few changes over a minimal valid
 * description and constructs the image information from the result, so a case names just the tags
 * it is about. Parsing faults surface from that constructor, while window, format and rendering
 * questions are put to the finished object. The tests share no mutable state, apart from the log
 * that two of them capture before they call Read.
 */
#include "Sources/DicomFormat/DicomImageInformation.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

using namespace Tessark;
using namespace Tessark::Testing;
using testing::HasSubstr;

namespace
{
// These are the three tags without a default. The rows hold two values, of which the first counts,
// so the height is 2.
const Texts MINIMAL = {
    {DICOM_TAG_COLUMNS, "16"}, {DICOM_TAG_ROWS, "2\\9"}, {DICOM_TAG_BITS_ALLOCATED, "16"}};

DicomImageInformation Read(const Texts& changes)
{
  return DicomImageInformation(*MakeMap(MINIMAL, changes));
}

// Returns the parsed windows as pairs of center and width, in the order in which the image holds
// them.
std::vector<std::pair<double, double>> ReadWindows(const char* centers, const char* widths)
{
  const auto image = Read({{DICOM_TAG_WINDOW_CENTER, centers}, {DICOM_TAG_WINDOW_WIDTH, widths}});
  std::vector<std::pair<double, double>> windows;
  for (std::size_t i = 0; i < image.GetWindowsCount(); i++)
  {
    windows.emplace_back(image.GetWindow(i).GetCenter(), image.GetWindow(i).GetWidth());
  }
  return windows;
}
}  // namespace

// The getters are asked on a clone, so a field that Clone forgot to copy would show up here as
// well.
TEST(DicomImageInformation, HasDefaultsForAllButTheSizeAndTheDepth)
{
  // With one sample, the planar configuration is not even read.
  const auto image = Read({{DICOM_TAG_PLANAR_CONFIGURATION, "7"}}).Clone();
  EXPECT_EQ(image->GetWidth(), 16u);
  EXPECT_EQ(image->GetHeight(), 2u);
  EXPECT_EQ(image->GetNumberOfFrames(), 1u);
  EXPECT_EQ(image->GetBitsStored(), 16u);
  EXPECT_EQ(image->GetHighBit(), 15u);
  // 16 columns * 2 rows * 2 bytes per value = 64 bytes.
  EXPECT_EQ(image->GetFrameSize(), 64u);
  EXPECT_FALSE(image->IsSigned() || image->IsPlanar() || image->HasWindows());
  EXPECT_EQ(image->GetPhotometricInterpretation(), PhotometricInterpretation_Unknown);
  EXPECT_EQ(image->ApplyRescale(3), 3);
  EXPECT_EQ(image->GetUsefulTagLength(), 256u);
  EXPECT_RAISES(image->GetWindow(0), ErrorCode_ParameterOutOfRange);
}

TEST(DicomImageInformation, AnUnreadableDescriptionIsNotImplemented)
{
  for (const auto& [tag, text] : MINIMAL)
  {
    // A fresh map per round makes sure that exactly one of the required tags is absent.
    const auto map = MakeMap(MINIMAL);
    map->Remove(tag);
    EXPECT_RAISES(DicomImageInformation{*map}, ErrorCode_NotImplemented) << tag.Format();
  }

  const CapturedLog log;
  // Each text is just outside what can be used: 65536 is one above the 16-bit range, -1 has no
  // unsigned reading, 17 stored bits do not fit in the 16 allocated, and an empty frame count is
  // not replaced by the default of 1.
  for (const Texts::value_type& fault : Texts{{DICOM_TAG_COLUMNS, "65536"},
                                              {DICOM_TAG_ROWS, "-1"},
                                              {DICOM_TAG_BITS_STORED, "17"},
                                              {DICOM_TAG_NUMBER_OF_FRAMES, ""}})
  {
    EXPECT_RAISES(Read({fault}), ErrorCode_NotImplemented) << fault.first.Format();
  }
  EXPECT_THAT(log.GetText(), HasSubstr("Image width or height exceed DICOM VR US range (65535)"));
}

TEST(DicomImageInformation, SaysWhichLayoutItDoesNotSupport)
{
  const std::pair<Texts, std::string> cases[] = {
      {{{DICOM_TAG_BITS_ALLOCATED, "12"}}, ": 12 bits allocated"},
      {{{DICOM_TAG_NUMBER_OF_FRAMES, "0"}}, " (no frames)"},
      {{{DICOM_TAG_SAMPLES_PER_PIXEL, "0"}}, ": samples per pixel is 0"},
      {{{DICOM_TAG_SAMPLES_PER_PIXEL, "3"}, {DICOM_TAG_PLANAR_CONFIGURATION, "2"}},
       ": planar configuration is 2"},
      {{{DICOM_TAG_SAMPLES_PER_PIXEL, "3"}, {DICOM_TAG_BITS_ALLOCATED, "1"}},
       " (multi-channel black-and-image image)"},
  };
  for (const auto& fault : cases)
  {
    // The suffix comes from the table, so the message must name the offending property and not
    // merely refuse the image.
    EXPECT_RAISES(Read(fault.first).ThrowIfInvalidFrameSize(), ErrorCode_IncompatibleImageFormat,
                  "Image not supported" + fault.second);
  }
}

TEST(DicomImageInformation, WarnsAboutAStructureSet)
{
  const CapturedLog log;
  // This UID differs from the one below in its last digit and must stay silent, which shows that
  // the whole UID is compared.
  Read({{DICOM_TAG_SOP_CLASS_UID, "1.2.840.10008.5.1.4.1.1.481.2"}});
  EXPECT_EQ(log.GetText(), "");
  // The padding space must be stripped before the comparison; the expected message has the UID
  // without it.
  Read({{DICOM_TAG_SOP_CLASS_UID, "1.2.840.10008.5.1.4.1.1.481.3 "}});
  EXPECT_THAT(log.GetText(), HasSubstr("Tessark::DicomImageInformation() should not be applied to "
                                       "SOP Class UID: 1.2.840.10008.5.1.4.1.1.481.3\n"));
}

TEST(DicomImageInformation, AOneBitImageIsPackedIntoWholeBytes)
{
  // 16 columns * 2 rows = 32 pixels at one bit each, hence 4 bytes.
  EXPECT_EQ(Read({{DICOM_TAG_BITS_ALLOCATED, "1"}}).GetFrameSize(), 4u);
  // One stored bit inside 16 allocated bits is not a packed image, so it is refused instead of
  // being measured as one.
  EXPECT_RAISES(Read({{DICOM_TAG_BITS_STORED, "1"}}), ErrorCode_BadFileFormat);
  // A row of 10 pixels would end in the middle of a byte.
  EXPECT_RAISES(Read({{DICOM_TAG_BITS_ALLOCATED, "1"}, {DICOM_TAG_COLUMNS, "10"}}),
                ErrorCode_BadFileFormat, "Bad number of columns for a black-and-white image");
  // A value takes less than a byte here, so there is no number of bytes to return. With "0" the
  // allocated bits alone must lead to the same refusal.
  for (const char* stored : {"1", "0"})
  {
    EXPECT_RAISES(
        Read({{DICOM_TAG_BITS_ALLOCATED, "1"}, {DICOM_TAG_BITS_STORED, stored}}).GetBytesPerValue(),
        ErrorCode_BadSequenceOfCalls, "This call is incompatible with black-and-white images");
  }
}

TEST(DicomImageInformation, RefusesAFrameAbove4GiBEvenIfItsSizeWraps)
{
  const auto measure = [](const char* side, const char* samples)
  {
    return Read({{DICOM_TAG_COLUMNS, side},
                 {DICOM_TAG_ROWS, side},
                 {DICOM_TAG_BITS_ALLOCATED, "32"},
                 {DICOM_TAG_SAMPLES_PER_PIXEL, samples}})
        .GetFrameSize();
  };
  // 32768 * 32768 * 4 bytes is exactly 2^32, and the limit itself is still accepted. A second
  // sample doubles it to 8589934592.
  EXPECT_EQ(measure("32768", "1"), 4294967296u);
  EXPECT_RAISES(measure("32768", "2"), ErrorCode_BadFileFormat,
                "DICOM Frame size overflow  (8589934592 vs. 4294967296)");

  // Cut to 64 bits, this size would be 2097200 and pass.
  EXPECT_RAISES(measure("32769", "4294705164"), ErrorCode_BadFileFormat,
                "DICOM Frame size overflow  (18446744073711648816 vs. 4294967296)");
}

TEST(DicomImageInformation, FindsThePixelFormat)
{
  constexpr PixelFormat NONE = PixelFormat_Invalid;
  // The last two columns are the formats expected when the photometric interpretation is respected
  // and when it is ignored. Case does not matter in its name, but the trailing space in
  // "MONOCHROME2 " makes it unknown, so just the second mode finds a format. Ignoring it cannot
  // rescue signed 8-bit, 24-bit or four-channel pixels, whose layout has no format here.
  const struct
  {
    const char* photometric;
    int samples, allocated, stored, isSigned;
    PixelFormat strict, ignoringPhotometric;
  } cases[] = {
      {"PALETTE COLOR", 1, 8, 8, 0, PixelFormat_RGB24, PixelFormat_RGB24},
      {"PALETTE COLOR", 1, 16, 16, 0, PixelFormat_RGB48, PixelFormat_RGB48},
      {"PALETTE COLOR", 1, 16, 12, 0, NONE, PixelFormat_Grayscale16},
      {"monochrome2", 1, 16, 8, 0, PixelFormat_Grayscale8, PixelFormat_Grayscale8},
      {"MONOCHROME2 ", 1, 8, 8, 0, NONE, PixelFormat_Grayscale8},
      {"MONOCHROME1", 1, 16, 8, 1, PixelFormat_SignedGrayscale16, PixelFormat_SignedGrayscale16},
      {"MONOCHROME2", 1, 32, 32, 0, PixelFormat_Grayscale32, PixelFormat_Grayscale32},
      {"MONOCHROME2", 1, 1, 1, 0, PixelFormat_Grayscale8, PixelFormat_Grayscale8},
      {"MONOCHROME2", 1, 8, 8, 1, NONE, NONE},
      {"MONOCHROME2", 1, 24, 24, 0, NONE, NONE},
      {"RGB", 3, 16, 16, 0, PixelFormat_RGB48, PixelFormat_RGB48},
      {"RGB", 3, 8, 8, 1, NONE, NONE},
      {"RGB", 4, 8, 8, 0, NONE, NONE},
      {"YBR_FULL", 3, 8, 8, 0, NONE, PixelFormat_RGB24},
  };
  for (const auto& row : cases)
  {
    // The trace shows the index of the row, as the rows have no names.
    SCOPED_TRACE(&row - cases);
    const auto image = Read({{DICOM_TAG_PHOTOMETRIC_INTERPRETATION, row.photometric},
                             {DICOM_TAG_SAMPLES_PER_PIXEL, std::to_string(row.samples)},
                             {DICOM_TAG_BITS_ALLOCATED, std::to_string(row.allocated)},
                             {DICOM_TAG_BITS_STORED, std::to_string(row.stored)},
                             {DICOM_TAG_PIXEL_REPRESENTATION, std::to_string(row.isSigned)}});
    for (const bool ignore : {false, true})
    {
      const PixelFormat expected = ignore ? row.ignoringPhotometric : row.strict;
      // The format starts as invalid, so a failed extraction must also leave it invalid.
      PixelFormat format = NONE;
      EXPECT_EQ(image.ExtractPixelFormat(format, ignore), expected != NONE);
      EXPECT_EQ(format, expected);
    }
  }
}

TEST(DicomImageInformation, PairsWindowCentersWithWidths)
{
  using Windows = std::vector<std::pair<double, double>>;
  // A negative width counts by its absolute value, and the padding space does not spoil the
  // number.
  EXPECT_EQ(ReadWindows("40\\400", "80\\-2000 "), (Windows{{40, 80}, {400, 2000}}));
  // A center that is not a number drops its own pair only, so 400 still meets 2000 and not 80. The
  // empty third center likewise drops the width 5.
  EXPECT_EQ(ReadWindows("x\\400\\", "80\\2000\\5"), (Windows{{400, 2000}}));
  // With one center and two widths the pairing is unclear, so no window is kept.
  EXPECT_EQ(ReadWindows("40", "80\\2000"), Windows{});
}

TEST(DicomImageInformation, TheDefaultWindowSpansTheStoredValues)
{
  double low;
  double high;
  // The upper bound is 2^32, which does not fit in a 32-bit integer, so it has to be computed in a
  // wider type.
  Read({{DICOM_TAG_BITS_ALLOCATED, "32"}}).GetDefaultWindow().GetBounds(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 4294967296.0);
}

TEST(DicomImageInformation, RendersTheWindowFromBlackToWhite)
{
  for (const auto& [photometric, first, last] :
       {std::tuple("MONOCHROME2", 0, 255), std::tuple("MONOCHROME1", 255, 0)})
  {
    // The window runs from 0 to 80, which are the stored values 50 and 90.
    const auto image = Read({{DICOM_TAG_PHOTOMETRIC_INTERPRETATION, photometric},
                             {DICOM_TAG_RESCALE_SLOPE, "4"},
                             {DICOM_TAG_DOSE_GRID_SCALING, "0.5"},
                             {DICOM_TAG_RESCALE_INTERCEPT, "-100"},
                             {DICOM_TAG_WINDOW_CENTER, "40\\1"},
                             {DICOM_TAG_WINDOW_WIDTH, "80\\1"}});
    // The slope is the product of both scalings, 4 * 0.5 = 2, so the stored value 90 becomes 2 *
    // 90 - 100 = 80.
    EXPECT_EQ(image.GetRescaleSlope(), 2);
    EXPECT_EQ(image.GetRescaleIntercept(), -100);
    EXPECT_EQ(image.ApplyRescale(90), 80);

    double offset;
    double scaling;
    // Without a window argument the first of the two windows applies. For MONOCHROME2 the scaling
    // is 2 * 255 / 80 = 6.375 and the offset -318.75, so 50 gives 0 and 90 gives 255. MONOCHROME1
    // swaps the ends, which makes the scaling negative.
    image.ComputeRenderingTransform(offset, scaling);
    EXPECT_EQ(offset + scaling * 50, first);
    EXPECT_EQ(offset + scaling * 90, last);

    image.ComputeRenderingTransform(offset, scaling, Window(0, 0));
    // A width of 0 would divide by zero, so 0.0001 takes its place. The factor 2 is the rescale
    // slope.
    EXPECT_DOUBLE_EQ(scaling, (last - first) * 2 / 0.0001);
  }
}
