/*
 * Turns the image-related tags of a DicomMap into checked numbers, and derives frame sizes, pixel
 * formats and rendering parameters from them. The constructor reads the geometry and bit depth
 * first, then has CheckLayout refuse unsupported combinations, and only then reads rescaling and
 * windows. The derived results rely on those checks: GetFrameSize, for instance, needs the bounded
 * dimensions to keep its first product small. Optional tags fall back to defaults, whereas an
 * unreadable size or number of allocated bits makes construction fail.
 */
#include "Sources/DicomFormat/DicomImageInformation.h"

#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/Logging.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace Tessark
{
namespace
{
constexpr char RT_STRUCTURE_SET_STORAGE[] = "1.2.840.10008.5.1.4.1.1.481.3";
constexpr uint32_t MAX_DIMENSION = 65535;
constexpr uint64_t MAX_FRAME_SIZE = uint64_t{1} << 32;
constexpr double MIN_WINDOW_WIDTH = 0.0001;

// The reason is appended directly, so it must bring its own separator, as in ": 12 bits allocated"
// or " (no frames)".
TessarkException Unsupported(const std::string& reason)
{
  return TessarkException(ErrorCode_IncompatibleImageFormat, "Image not supported" + reason);
}

// A value that cannot be parsed yields the fallback without any error, so callers cannot tell that
// it was malformed.
uint32_t ReadUnsigned(const DicomMap& map, const DicomTag& tag, uint32_t fallback)
{
  uint32_t number;
  return map.ParseUnsignedInteger32(number, tag) ? number : fallback;
}

double ReadDouble(const DicomMap& map, const DicomTag& tag, double fallback)
{
  double number;
  return map.ParseDouble(number, tag) ? number : fallback;
}

void WarnIfNotAnImage(const DicomMap& map)
{
  const std::string sopClassUid =
      Toolbox::StripSpaces(map.GetStringValue(DICOM_TAG_SOP_CLASS_UID, "", false));
  if (sopClassUid == RT_STRUCTURE_SET_STORAGE)
  {
    LOG(WARNING) << "Tessark::DicomImageInformation() should not be applied to SOP Class UID: "
                 << sopClassUid;
  }
}

PhotometricInterpretation ReadPhotometricInterpretation(const DicomMap& map)
{
  std::string text = map.GetStringValue(DICOM_TAG_PHOTOMETRIC_INTERPRETATION, "", false);
  Toolbox::ToUpperCase(text);
  try
  {
    return StringToPhotometricInterpretation(text);
  }
  catch (const TessarkException&)
  {
    // An unrecognized text does not prevent construction. ExtractPixelFormat can still find a
    // format if told to ignore the interpretation.
    return PhotometricInterpretation_Unknown;
  }
}

std::vector<Window> ReadWindows(const DicomMap& map)
{
  std::vector<std::string> centers;
  std::vector<std::string> widths;
  Toolbox::TokenizeString(centers, map.GetStringValue(DICOM_TAG_WINDOW_CENTER, "", false), '\\');
  Toolbox::TokenizeString(widths, map.GetStringValue(DICOM_TAG_WINDOW_WIDTH, "", false), '\\');
  // Centers and widths are paired by position. "40\400" with "80\2000" gives the windows 40/80 and
  // 400/2000, while lists of different lengths give none, as the pairing would be unclear.
  if (centers.size() != widths.size())
  {
    return {};
  }

  std::vector<Window> windows;
  for (std::size_t i = 0; i < centers.size(); i++)
  {
    double center;
    double width;
    // A pair with an unreadable number is skipped on its own, so an index in the result may differ
    // from the position in the tag.
    if (SerializationToolbox::ParseDouble(center, centers[i]) &&
        SerializationToolbox::ParseDouble(width, widths[i]))
    {
      windows.emplace_back(center, width);
    }
  }
  return windows;
}

std::optional<PixelFormat> FindGrayscaleFormat(const DicomImageInformation& image)
{
  if (image.GetBitsAllocated() == 16 && image.IsSigned())
  {
    return PixelFormat_SignedGrayscale16;
  }
  if (image.IsSigned())
  {
    return std::nullopt;
  }
  // Comes before the test of the allocated bits: 8 bits stored in 16 give Grayscale8, whereas 12
  // stored in 16 give Grayscale16.
  if (image.GetBitsStored() == 8 || image.GetBitsStored() == 1)
  {
    return PixelFormat_Grayscale8;
  }
  if (image.GetBitsAllocated() == 16)
  {
    return PixelFormat_Grayscale16;
  }
  if (image.GetBitsAllocated() == 32)
  {
    return PixelFormat_Grayscale32;
  }
  return std::nullopt;
}

std::optional<PixelFormat> FindColorFormat(const DicomImageInformation& image)
{
  if (image.IsSigned() || (image.GetBitsStored() != 8 && image.GetBitsStored() != 16))
  {
    return std::nullopt;
  }
  return image.GetBitsStored() == 8 ? PixelFormat_RGB24 : PixelFormat_RGB48;
}
}  // namespace

DicomImageInformation::DicomImageInformation(const DicomMap& map)
{
  WarnIfNotAnImage(map);
  photometric_ = ReadPhotometricInterpretation(map);

  // A description that cannot be read has one error code, whatever is wrong with it.
  try
  {
    ReadGeometry(map);
    ReadBitDepth(map);
  }
  catch (const TessarkException&)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_NotImplemented);
  }

  // The planar configuration only matters with several samples per pixel, so a stray value in a
  // single-channel image is ignored rather than refused.
  const uint32_t planarConfiguration =
      samplesPerPixel_ > 1 ? ReadUnsigned(map, DICOM_TAG_PLANAR_CONFIGURATION, 0) : 0;
  // Kept outside the try block, so that its specific error codes and messages reach the caller.
  CheckLayout(planarConfiguration);
  isPlanar_ = planarConfiguration == 1;

  // Each factor is 1 when its tag gives no number, so an image with only one of the two tags is
  // scaled by that one alone.
  rescaleSlope_ =
      ReadDouble(map, DICOM_TAG_RESCALE_SLOPE, 1) * ReadDouble(map, DICOM_TAG_DOSE_GRID_SCALING, 1);
  rescaleIntercept_ = ReadDouble(map, DICOM_TAG_RESCALE_INTERCEPT, 0);
  windows_ = ReadWindows(map);
}

void DicomImageInformation::ReadGeometry(const DicomMap& map)
{
  if (!map.GetValue(DICOM_TAG_COLUMNS).ParseFirstUnsignedInteger(width_) ||
      !map.GetValue(DICOM_TAG_ROWS).ParseFirstUnsignedInteger(height_))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  // Also keeps the number of pixels below 2^32, as 65535 * 65535 is 4294836225. GetFrameSize
  // depends on this.
  if (width_ > MAX_DIMENSION || height_ > MAX_DIMENSION)
  {
    throw TessarkException(ErrorCode_BadFileFormat,
                           "Image width or height exceed DICOM VR US range (65535)");
  }
  if (map.HasTag(DICOM_TAG_NUMBER_OF_FRAMES) &&
      !map.ParseUnsignedInteger32(numberOfFrames_, DICOM_TAG_NUMBER_OF_FRAMES))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  samplesPerPixel_ = ReadUnsigned(map, DICOM_TAG_SAMPLES_PER_PIXEL, 1);
}

void DicomImageInformation::ReadBitDepth(const DicomMap& map)
{
  if (!map.ParseUnsignedInteger32(bitsAllocated_, DICOM_TAG_BITS_ALLOCATED))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  bitsStored_ = ReadUnsigned(map, DICOM_TAG_BITS_STORED, bitsAllocated_);
  if (bitsStored_ > bitsAllocated_)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  // Bits count from 0, so 12 stored bits put the default high bit at 11.
  highBit_ = ReadUnsigned(map, DICOM_TAG_HIGH_BIT, bitsStored_ - 1);
  isSigned_ = ReadUnsigned(map, DICOM_TAG_PIXEL_REPRESENTATION, 0) != 0;
  // The division rounds down, so an image with 1 bit allocated gets 0 bytes here. Its frame size
  // must therefore be counted in bits.
  bytesPerValue_ = bitsAllocated_ / 8;
}

void DicomImageInformation::CheckLayout(uint32_t planarConfiguration) const
{
  constexpr uint32_t DEPTHS[] = {1, 8, 16, 24, 32};
  if (std::count(std::begin(DEPTHS), std::end(DEPTHS), bitsAllocated_) == 0)
  {
    throw Unsupported(": " + std::to_string(bitsAllocated_) + " bits allocated");
  }
  if (numberOfFrames_ == 0)
  {
    throw Unsupported(" (no frames)");
  }
  if (planarConfiguration > 1)
  {
    throw Unsupported(": planar configuration is " + std::to_string(planarConfiguration));
  }
  if (samplesPerPixel_ == 0)
  {
    throw Unsupported(": samples per pixel is 0");
  }
  if (bitsStored_ == 1 && bitsAllocated_ != 1)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  // Eight pixels share a byte, so this makes each row end on a byte boundary and the division in
  // GetFrameSize exact. A width of 24 is accepted, 20 is not.
  if (bitsStored_ == 1 && width_ % 8 != 0)
  {
    throw TessarkException(ErrorCode_BadFileFormat,
                           "Bad number of columns for a black-and-white image");
  }
}

std::unique_ptr<DicomImageInformation> DicomImageInformation::Clone() const
{
  return std::unique_ptr<DicomImageInformation>(new DicomImageInformation(*this));
}

std::size_t DicomImageInformation::GetBytesPerValue() const
{
  if (IsBlackAndWhite())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls,
                           "This call is incompatible with black-and-white images");
  }
  return bytesPerValue_;
}

std::size_t DicomImageInformation::GetFrameSize() const
{
  // The width is widened before the multiplication, which would otherwise be done in 32 bits.
  const std::size_t pixels = std::size_t{width_} * height_;
  if (IsBlackAndWhite())
  {
    if (samplesPerPixel_ > 1)
    {
      throw Unsupported(" (multi-channel black-and-image image)");
    }
    return pixels / 8;
  }

  // Samples per Pixel has no upper limit, so the product can take 66 bits.
  using boost::multiprecision::uint128_t;
  // The inner product stays below 2^34, so only the last factor needs the wide type. For 512 * 512
  // pixels of 2 bytes with 3 samples, the size is 1572864.
  const uint128_t size = uint128_t(pixels * bytesPerValue_) * samplesPerPixel_;
  // A frame of exactly the maximum size is still accepted.
  if (size > MAX_FRAME_SIZE)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "DICOM Frame size overflow  (" + size.str() +
                                                        " vs. " + std::to_string(MAX_FRAME_SIZE) +
                                                        ")");
  }
  return static_cast<std::size_t>(size);
}

bool DicomImageInformation::ExtractPixelFormat(PixelFormat& format,
                                               bool ignorePhotometricInterpretation) const
{
  // The flag does not affect this test: a palette image is tried as color first. If the flag is
  // set and no color format fits, as with 12 stored bits, the grayscale formats are tried next.
  const bool isPalette = samplesPerPixel_ == 1 && photometric_ == PhotometricInterpretation_Palette;
  const bool isRgb = samplesPerPixel_ == 3 && (ignorePhotometricInterpretation ||
                                               photometric_ == PhotometricInterpretation_RGB);
  const bool isGray =
      samplesPerPixel_ == 1 &&
      (ignorePhotometricInterpretation || photometric_ == PhotometricInterpretation_Monochrome1 ||
       photometric_ == PhotometricInterpretation_Monochrome2);

  std::optional<PixelFormat> found = isPalette || isRgb ? FindColorFormat(*this) : std::nullopt;
  if (!found && isGray)
  {
    found = FindGrayscaleFormat(*this);
  }
  // The caller's variable stays untouched when no format is found.
  if (found)
  {
    format = *found;
  }
  return found.has_value();
}

const Window& DicomImageInformation::GetWindow(std::size_t index) const
{
  if (index >= windows_.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return windows_[index];
}

Window DicomImageInformation::GetDefaultWindow() const
{
  // Without windows in the file, the default spans the values that the stored bits can express: 12
  // bits give the bounds 0 and 4096.
  return HasWindows() ? windows_.front() : Window::FromBounds(0, std::exp2(bitsStored_));
}

void DicomImageInformation::ComputeRenderingTransform(double& offset, double& scaling,
                                                      const Window& window) const
{
  // The lower limit prevents a division by zero for a window without width.
  const double width = std::max(window.GetWidth(), MIN_WINDOW_WIDTH);
  const double range = photometric_ == PhotometricInterpretation_Monochrome1 ? -255 : 255;
  // The result maps a stored value x to x * scaling + offset, with the window center at 127.5.
  // With slope 1, intercept 0, center 40 and width 400, the scaling is 0.6375 and the offset 102,
  // so -160 becomes 0 and 240 becomes 255. For Monochrome1, the negative range reverses the
  // direction, so low values come out bright. Nothing is clamped here, so values outside the
  // window fall outside 0 to 255.
  scaling = range * rescaleSlope_ / width;
  offset = 127.5 + range * (rescaleIntercept_ - window.GetCenter()) / width;
}

void DicomImageInformation::ComputeRenderingTransform(double& offset, double& scaling) const
{
  ComputeRenderingTransform(offset, scaling, GetDefaultWindow());
}

ValueRepresentation
DicomImageInformation::GuessPixelDataValueRepresentation(DicomTransferSyntax transferSyntax,
                                                         uint32_t bitsAllocated)
{
  // The number of bits only matters for the two explicit uncompressed syntaxes: 8 bits give bytes,
  // 16 give words. Implicit little endian uses words even for 8 bits.
  switch (transferSyntax)
  {
    case DicomTransferSyntax_LittleEndianImplicit:
      return ValueRepresentation_OtherWord;

    case DicomTransferSyntax_LittleEndianExplicit:
    case DicomTransferSyntax_BigEndianExplicit:
      return bitsAllocated <= 8 ? ValueRepresentation_OtherByte : ValueRepresentation_OtherWord;

    default:
      return ValueRepresentation_OtherByte;
  }
}
}  // namespace Tessark
