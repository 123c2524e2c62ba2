/*
 * Runs built or sample files through the plugin's decoder and compares the picture, or the
 * refusal, with exact pixels and log records. Successful cases are tables of file and expected
 * result, several of them repeated with a tight and a padded row pitch. Failing cases expect a
 * record with the detailed reason, followed by one with the general message. Some calls are made
 * twice, because the first may leave a cache entry that the second would use. Where it matters,
 * the same file also goes to the transcoder.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
using Decoder = PluginTest;

// This record closes a failed decode; REASON comes before it and gives the detail.
const std::string CANNOT_DECODE = "INFO Cannot decode image using GDCM: ";
const std::string REASON = "INFO GDCM cannot decode the pixels of this instance: ";
}  // namespace

TEST_F(Decoder, DeliversEachFormatAtAnyPitch)
{
  // With one pixel a row, the padding falls between the two pixels, so a decoder that ignores the
  // pitch puts the second one in the wrong place.
  const auto column = [] { return Instance().SetSize(1, 2); };
  const std::string six = Bytes({1, 2, 3, 4, 5, 6});
  const std::string sixWords = Words({1, 2, 3, 0x0400, 0x0500, 0xff06});
  // With 12 of 16 bits stored, 0xf123 loses its top four bits and becomes 0x0123. Signed, 0x830 is
  // 2096 - 4096 = -2000, which is 65536 - 2000 as an unsigned word. Planes 1 2, 3 4, 5 6 become
  // the pixels 1 3 5 and 2 4 6.
  const struct
  {
    const char* name;
    std::string file;
    TessarkPluginPixelFormat format;
    // Rows without their padding, so one value serves both pitches. The palette has 2 entries, the
    // first for index 5: index 4 lies below and takes entry 0, index 7 lies above and takes entry
    // 1. Red has a table of its own, which shows that the channels are not mixed up.
    std::string pixels;
  } cases[] = {
      {"grey", column().SetPixels(Bytes({7, 200})), TessarkPluginPixelFormat_Grayscale8,
       Bytes({7, 200})},
      {"unused bits cleared", column().SetBits(16, 12).SetPixels(Words({0xf123, 0x0fff}), "OW"),
       TessarkPluginPixelFormat_Grayscale16, Words({0x0123, 0x0fff})},
      {"sign extended, MONOCHROME1 not inverted",
       column()
           .SetBits(16, 12)
           .Set(PIXEL_REPRESENTATION, 1)
           .Set(PHOTOMETRIC, "CS", "MONOCHROME1")
           .SetPixels(Words({0x0830, 0x07ff}), "OW"),
       TessarkPluginPixelFormat_SignedGrayscale16, Words({65536 - 2000, 2047})},
      {"planes interleaved", column().SetColour("RGB").Set(PLANAR_CONFIGURATION, 1).SetPixels(six),
       TessarkPluginPixelFormat_RGB24, Bytes({1, 3, 5, 2, 4, 6})},
      {"wide colour", column().SetColour("RGB").SetBits(16, 16).SetPixels(sixWords, "OW"),
       TessarkPluginPixelFormat_RGB48, sixWords},
      {"palette, clamped at both ends",
       column()
           .SetPalette(Words({2, 5, 8}), RED_TABLE, Bytes({10, 20}))
           .Set(RED_TABLE, "OW", Bytes({30, 40}))
           .SetPixels(Bytes({4, 7})),
       TessarkPluginPixelFormat_RGB24, Bytes({30, 10, 10, 40, 20, 20})},
  };

  for (const uint32_t rowPadding : {0, 5})
  {
    Start({"mainline", "{}", rowPadding});
    for (const auto& [name, file, format, pixels] : cases)
    {
      SCOPED_TRACE(name);
      const Picture picture = host_->Decode(file).picture.value();
      EXPECT_EQ(picture.format, format);
      EXPECT_EQ(picture.width, 1u);
      EXPECT_EQ(picture.height, 2u);
      EXPECT_EQ(picture.pixels, pixels);
      // Success leaves this one record and no reason or warning after it.
      EXPECT_EQ(TakeLog(), Texts({DECODING}));
    }
  }
}

TEST_F(Decoder, TruncatesAndClampsWhenItTurnsYbrIntoRgb)
{
  // The last pixel is (102.80, 97.88, 103.54), which rounding would raise in every channel.
  const std::string file =
      Instance()
          .SetColour("YBR_FULL")
          .SetPixels(Bytes({128, 128, 128, 255, 128, 255, 76, 85, 255, 100, 130, 130}));
  // Each start loads the plugin anew, so the first call below has no entry from the other pitch.
  for (const uint32_t rowPadding : {0, 5})
  {
    Start({"mainline", "{}", rowPadding});

    // The second answer comes from the cache, and must not be converted twice.
    for (int call = 0; call < 2; call++)
    {
      // The second pixel has red 255 + 1.402 * 127, clamped to 255, and green 255 - 0.714 * 127 =
      // 164.3, cut to 164. The third has blue 76 - 1.772 * 43 = -0.2, clamped to 0. Grey of 128
      // stays as it is.
      EXPECT_EQ(DecodePixels(file), Bytes({128, 128, 128, 255, 164, 255, 254, 0, 0, 102, 97, 103}));
    }
  }
}

TEST_F(Decoder, DeliversTheFrameThatIsAskedForAndNoneBeyondTheLast)
{
  const std::string file =
      Instance().SetSize(1, 3).Set(NUMBER_OF_FRAMES, "IS", "3").SetPixels("abcdefghi");
  for (const uint32_t rowPadding : {0, 5})
  {
    Start({"mainline", "{}", rowPadding});
    // The frames hold 3 bytes each, so frame 2 starts at byte 6. Asking out of order shows that
    // the index counts and not the number of calls.
    EXPECT_EQ(DecodePixels(file, 2), "ghi");
    EXPECT_EQ(DecodePixels(file, 0), "abc");
    EXPECT_EQ(DecodePixels(file, 1), "def");
    // 3 is the first index past the end. UINT32_MAX would wrap to 0 if a check added 1 to it in 32
    // bits.
    for (const auto& [frameIndex, text] : {std::pair(3u, "3"), std::pair(UINT32_MAX, "4294967295")})
    {
      EXPECT_EQ(
          FailToDecode(file, frameIndex),
          Texts({DECODING, REASON + "The host asks for frame " + text + " of 3, counted from 0",
                 CANNOT_DECODE + "Inexistent frame index"}));
    }
  }
}

TEST_F(Decoder, DeliversAnEmptyImageWhereRowsOrColumnsIs0AndTranscodesNone)
{
  const struct
  {
    const char* name;
    std::string file;
    TessarkPluginPixelFormat format;
  } cases[] = {
      {"no rows", Instance().Set(ROWS, 0).SetPixels(""), TessarkPluginPixelFormat_Grayscale8},
      {"no columns, and the pixel data is not looked into",
       Instance().Set(COLUMNS, 0).SetColour("RGB").SetBits(16, 16).SetPixels("junk"),
       TessarkPluginPixelFormat_RGB48},
      {"compressed", Instance(JPEG_2000).Set(ROWS, 0).SetFragments({"junk"}),
       TessarkPluginPixelFormat_Grayscale8},
  };
  for (const auto& [name, file, format] : cases)
  {
    SCOPED_TRACE(name);
    const Picture picture = host_->Decode(file).picture.value();
    EXPECT_EQ(picture.format, format);
    // The product fits all the cases, as some have no rows and one has no columns.
    EXPECT_EQ(picture.width * picture.height, 0u);
    EXPECT_EQ(picture.pixels, "");
    EXPECT_EQ(TakeLog(), Texts({DECODING}));

    // An empty image can be delivered to the host, but is refused as a source for RLE, although
    // decoding the same file has just succeeded.
    EXPECT_EQ(
        FailToTranscode(file, {RLE}),
        Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.5: The image has "
               "no pixels, since Rows or Columns is 0",
               "INFO Cannot transcode image using GDCM: Not implemented yet"}));
  }
}

TEST_F(Decoder, SaysWhyItCannotDeliverASoundImage)
{
  // The sizes fit 2 x 2 pixels, so that the format is refused and not the length: 4 samples of 12
  // bits are 6 bytes, and 12 samples of 16 bits are 24.
  const auto zeros = [](size_t size) { return std::string(size, '\0'); };
  const std::string conversions =
      "GDCM turns only grey, palette, RGB and YBR_FULL into grey or RGB, "
      "and YBR_RCT or YBR_ICT only in JPEG 2000";
  const struct
  {
    // The reason names the exact limit, while several cases share one message. Both are compared
    // in full.
    std::string reason;
    std::string message;
    std::string file;
  } cases[] = {
      {"The host takes samples of 8 or 16 bits, not 1", "Unsupported pixel format",
       Instance().SetBits(1, 1).SetPixels(zeros(1))},
      {"The host takes samples of 8 or 16 bits, not 12", "Unsupported pixel format",
       Instance().SetBits(12, 12).SetPixels(zeros(6))},
      {"The host takes samples of 8 or 16 bits, not 32", "Unsupported pixel format",
       Instance().SetBits(32, 32).SetPixels(zeros(16))},
      {"The host takes signed samples only for grey of 16 bits", "Unsupported pixel format",
       Instance().Set(PIXEL_REPRESENTATION, 1)},
      {"The host takes 1 or 3 samples a pixel, not 4", "Unsupported pixel format",
       Instance().SetColour("CMYK").Set(SAMPLES_PER_PIXEL, 4).SetPixels(zeros(16))},
      {conversions, "GDCM cannot change the photometric interpretation",
       Instance().SetColour("HSV").SetPixels(zeros(12))},
      {conversions, "GDCM cannot change the photometric interpretation",
       Instance().SetColour("YBR_RCT").SetPixels(zeros(12))},
      {"A palette takes indexes of 8 or 16 bits only", "GDCM cannot apply the lookup table",
       Instance().Set(PHOTOMETRIC, "CS", "PALETTE COLOR").SetBits(32, 32).SetPixels(zeros(16))},
      {"YBR_FULL becomes RGB only from samples of 8 bits", "Internal error",
       Instance().SetColour("YBR_FULL").SetBits(16, 16).SetPixels(zeros(24))},
  };
  for (const auto& [reason, message, file] : cases)
  {
    SCOPED_TRACE(reason);
    // The second call is not answered from the cache, and says why again.
    for (int call = 0; call < 2; call++)
    {
      EXPECT_EQ(FailToDecode(file), Texts({DECODING, REASON + reason, CANNOT_DECODE + message}));
    }
  }
}

TEST_F(Decoder, FailsEachTimeOnPixelsThatOnlyTheCodecFindsDamaged)
{
  const std::string baseline = ReadSample("SC_rgb_jpeg_dcmtk.dcm");
  // The last end-of-image marker, since the same two bytes may occur earlier in the file.
  const size_t end = baseline.rfind("\xff\xd9");
  // In RLE, the control byte 0 copies one byte where four pixels are due, and 0x81 repeats its
  // byte 257 - 129 = 128 times. Dropping 4 bytes of the lossless frame takes its end marker and
  // two of its three bytes of coded data. Renaming the quantization marker 0xff5c to the comment
  // marker 0xff64 keeps the segment's length true, so that a reader can skip it.
  const std::pair<const char*, std::string> cases[] = {
      {"RLE that ends early", Instance(RLE).SetFragments({RleFrame({Bytes({0, 1})})})},
      {"RLE that runs over", Instance(RLE).SetFragments({RleFrame({Bytes({0x81, 1})})})},
      {"lossless JPEG cut short, with a new end marker",
       Instance(JPEG_LOSSLESS).SetFragments({DropLast(JpegFrame(), 4) + "\xff\xd9"})},
      {"baseline JPEG cut short, with a new end marker",
       std::string(baseline).replace(end - 200, 2, "\xff\xd9")},
      {"JPEG-LS with a wiped end",
       Patch(ReadSample("MR_small_jpeg_ls_lossless.dcm"), "\xff\xda", 4000, std::string(64, '\0'))},
      {"JPEG 2000 without its quantization",
       Instance(JPEG_2000).SetFragments({Replace(Jpeg2000Frame(), "\xff\x5c", "\xff\x64")})},
  };
  for (const auto& [name, file] : cases)
  {
    SCOPED_TRACE(name);
    // A failed decode must not leave a half-filled frame that the second call would deliver.
    for (int call = 0; call < 2; call++)
    {
      EXPECT_EQ(FailToDecode(file),
                Texts({DECODING,
                       "INFO GDCM cannot decode the pixels of this instance: A compressed frame is "
                       "damaged",
                       CANNOT_DECODE + "Image not properly decoded to a memory buffer"}));
    }
    // Going from a compressed syntax to plain explicit needs the pixels decoded, so the damage
    // shows here too. Only the end of one record is checked.
    EXPECT_THAT(FailToTranscode(file, {EXPLICIT}),
                testing::Contains(testing::EndsWith("A compressed frame is damaged")));
  }
}
}  // namespace Tessark::Testing
