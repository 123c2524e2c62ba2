/*
 * Turns the image attributes of a dataset into one PixelDescription, filling gaps with defaults
 * and rejecting contradictions on the way. ReadPixelDescription takes the dimensions and the
 * number of frames, then hands the same object to ReadColourModel and ReadSampleFormat, which fill
 * in the rest. Within each of these, later attributes are checked against earlier ones, so the
 * order of the reads matters. The first broken rule ends the reading with an exception, and no
 * partial description gets out.
 */
#include "Plugin/Check/PixelDescription.h"

#include "Plugin/Check/Require.h"
#include "Sources/NameTable.h"
#include "Sources/SerializationToolbox.h"

namespace TessarkPlugins
{
namespace
{
using namespace Tessark;

// Serves both directions, from term to enumerator and back. Other has no row, so an unknown term
// falls back to it in ReadColourModel.
constexpr Named<Photometric> PHOTOMETRICS[] = {
    {Photometric::Monochrome1, "MONOCHROME1"},
    {Photometric::Monochrome2, "MONOCHROME2"},
    {Photometric::PaletteColor, "PALETTE COLOR"},
    {Photometric::Rgb, "RGB"},
    {Photometric::YbrFull, "YBR_FULL"},
    {Photometric::YbrFull422, "YBR_FULL_422"},
    {Photometric::YbrRct, "YBR_RCT"},
    {Photometric::YbrIct, "YBR_ICT"},
};

// Other counts as 3 here, which matters only as the default when Samples per Pixel is absent.
unsigned CountSamples(Photometric photometric)
{
  return photometric == Photometric::Monochrome1 || photometric == Photometric::Monochrome2 ||
                 photometric == Photometric::PaletteColor
             ? 1
             : 3;
}

uint32_t ReadFramesCount(const DataSet& dataSet)
{
  const std::string_view text = dataSet.GetText(DICOM_TAG_NUMBER_OF_FRAMES);
  int32_t count = 0;
  // The parse has to come before the comparison, as it is what sets the count. An absent or empty
  // text leaves it at 0, which then becomes one frame.
  Require(text.empty() || (SerializationToolbox::ParseInteger32(count, text) && count >= 0),
          "Number of Frames is not a count");

  // Some writers of single frames say 0.
  return count == 0 ? 1 : count;
}

// Files older than DICOM 3 may leave out either of the two attributes.
void ReadColourModel(PixelDescription& pixels, const DataSet& dataSet)
{
  const std::optional<uint16_t> samples = dataSet.LookupUint16(DICOM_TAG_SAMPLES_PER_PIXEL);
  const std::string_view term = dataSet.GetText(DICOM_TAG_PHOTOMETRIC_INTERPRETATION);
  if (term.empty())
  {
    // A missing number of samples also leads to Monochrome2. So does a number such as 4, which the
    // check below then rejects, because Monochrome2 has one sample.
    pixels.photometric = samples == 3 ? Photometric::Rgb : Photometric::Monochrome2;
  }
  else
  {
    pixels.photometric = LookupValue(PHOTOMETRICS, term).value_or(Photometric::Other);
  }

  pixels.samplesPerPixel = samples.value_or(CountSamples(pixels.photometric));
  Require(pixels.photometric == Photometric::Other
              ? pixels.samplesPerPixel >= 1 && pixels.samplesPerPixel <= 4
              : pixels.samplesPerPixel == CountSamples(pixels.photometric),
          "Samples per Pixel does not suit the Photometric Interpretation");

  // With a single sample there is nothing to interleave, so the attribute is not even read and
  // isPlanar stays false.
  if (pixels.samplesPerPixel > 1)
  {
    const uint16_t planar = dataSet.LookupUint16(DICOM_TAG_PLANAR_CONFIGURATION).value_or(0);
    Require(planar <= 1, "Planar Configuration is neither 0 nor 1");
    pixels.isPlanar = planar == 1;
  }
}

void ReadSampleFormat(PixelDescription& pixels, const DataSet& dataSet)
{
  // A missing attribute becomes 0, which the check below rejects. Bits Stored depends on this
  // value for both its default and its upper bound.
  pixels.bitsAllocated = dataSet.LookupUint16(DICOM_TAG_BITS_ALLOCATED).value_or(0);
  Require(pixels.HasWholeBytes() || pixels.bitsAllocated == 1 || pixels.bitsAllocated == 12 ||
              pixels.bitsAllocated == 64,
          "Bits Allocated is none of 1, 8, 12, 16, 32 and 64");

  pixels.bitsStored = dataSet.LookupUint16(DICOM_TAG_BITS_STORED).value_or(pixels.bitsAllocated);
  Require(pixels.bitsStored >= 1 && pixels.bitsStored <= pixels.bitsAllocated,
          "Bits Stored is not between 1 and Bits Allocated");

  // With any other High Bit, some readers shift the samples and others do not.
  const std::optional<uint16_t> highBit = dataSet.LookupUint16(DICOM_TAG_HIGH_BIT);
  // 12 bits stored need a High Bit of 11. An absent one is accepted.
  Require(!highBit || *highBit == pixels.bitsStored - 1, "High Bit is not Bits Stored minus 1");

  const uint16_t sign = dataSet.LookupUint16(DICOM_TAG_PIXEL_REPRESENTATION).value_or(0);
  Require(sign <= 1, "Pixel Representation is neither 0 nor 1");
  pixels.isSigned = sign == 1;
}
}  // namespace

const char* EnumerationToString(Photometric photometric)
{
  return NameOf(PHOTOMETRICS, photometric);
}

PixelDescription ReadPixelDescription(const DataSet& dataSet)
{
  PixelDescription pixels;
  const std::optional<uint16_t> width = dataSet.LookupUint16(DICOM_TAG_COLUMNS);
  const std::optional<uint16_t> height = dataSet.LookupUint16(DICOM_TAG_ROWS);
  // Only absence is rejected: a width or height of 0 passes, and gives a frame size of 0.
  Require(width && height, "Rows or Columns is missing");
  pixels.width = *width;
  pixels.height = *height;
  pixels.framesCount = ReadFramesCount(dataSet);
  ReadColourModel(pixels, dataSet);
  ReadSampleFormat(pixels, dataSet);
  return pixels;
}
}  // namespace TessarkPlugins
