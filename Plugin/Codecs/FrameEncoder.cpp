#include "Plugin/Codecs/FrameEncoder.h"

#include "Plugin/Check/Require.h"
#include "Plugin/Check/RleStream.h"
#include "Plugin/Codecs/Samples.h"

#include <gdcmJPEG2000Codec.h>
#include <gdcmJPEGCodec.h>
#include <gdcmJPEGLSCodec.h>
#include <gdcmRLECodec.h>
#include <gdcmSequenceOfFragments.h>

#include <vector>

namespace TessarkPlugins
{
namespace
{
gdcm::Fragment Encode(gdcm::ImageCodec& codec, const CodecFrame& format, const GdcmBuffer& frame)
{
  format.Configure(codec);
  gdcm::DataElement encoded;
  Require(codec.Code(frame.AsPixelData(), encoded), "GDCM's encoder failed");
  return encoded.GetSequenceOfFragments()->GetFragment(0);
}

// Each segment is encoded as an 8-bit image of its own. That pads it to an even length, which
// DICOM requires and GDCM omits between segments.
gdcm::Fragment EncodeRle(const char* frame, const PixelDescription& pixels)
{
  const size_t pixelSize = pixels.GetPixelSize();
  const size_t planeSize = pixels.GetPixelsPerFrame();
  GdcmBuffer plane(planeSize);
  char* const bytes = plane.GetData();

  std::vector<gdcm::Fragment> encodedPlanes;
  std::vector<std::string_view> segments;
  for (size_t segment = 0; segment < pixelSize; segment++)
  {
    const size_t offset = GetRleByteOffset(segment, pixels.GetSampleSize());
    CopyBytePlane(bytes, frame, pixels, offset / pixels.GetSampleSize(),
                  offset % pixels.GetSampleSize());
    gdcm::RLECodec codec;
    encodedPlanes.push_back(Encode(codec, {pixels.width, pixels.height, 8}, plane));
    const gdcm::ByteValue& stream = *encodedPlanes.back().GetByteValue();
    segments.push_back(SplitRleSegments({stream.GetPointer(), stream.GetLength()}).front());
  }

  const std::string stream = JoinRleSegments(segments);
  encodedPlanes.clear();  // A frame's worth that the fragment need not sit beside
  gdcm::Fragment fragment;
  fragment.SetByteValue(stream.data(), static_cast<uint32_t>(stream.size()));
  return fragment;
}

gdcm::Fragment EncodeJpeg(GdcmBuffer& frame, const PixelDescription& pixels, CodecFrame format,
                          bool isLossy)
{
  if (isLossy && pixels.bitsAllocated == 16)
  {
    // The 16-bit library would write a lossy stream that the standard forbids. The 12-bit one
    // uses samples as indexes, so none may stray beyond the 12 bits stored.
    format.bitsCount = 12;
    ClampToBitsStored(frame.GetData(), pixels);
  }
  gdcm::JPEGCodec codec;
  codec.SetLossless(!isLossy);
  return Encode(codec, format, frame);
}
}  // namespace

Photometric GetEncodedPhotometric(Photometric photometric, const Syntax& target)
{
  // GDCM stores colour as subsampled YCbCr in a lossy JPEG stream.
  const bool isColour = photometric == Photometric::Rgb || photometric == Photometric::YbrFull;
  return isColour && target.codec == Codec::Jpeg && target.isLossy ? Photometric::YbrFull422
                                                                   : photometric;
}

gdcm::Fragment EncodeFrame(GdcmBuffer& frame, const PixelDescription& pixels, const Syntax& target)
{
  CodecFrame format{pixels.width, pixels.height, pixels.bitsAllocated};
  format.isSigned = pixels.isSigned;
  if (pixels.samplesPerPixel == 3)
  {
    using Label = gdcm::PhotometricInterpretation;
    format.photometric = pixels.photometric == Photometric::Rgb ? Label::RGB : Label::YBR_FULL;
  }

  switch (target.codec)
  {
    case Codec::Rle:
      return EncodeRle(frame.GetData(), pixels);

    case Codec::Jpeg:
      return EncodeJpeg(frame, pixels, format, target.isLossy);

    case Codec::JpegLs:
    {
      gdcm::JPEGLSCodec codec;
      return Encode(codec, format, frame);
    }

    case Codec::Jpeg2000:
    {
      gdcm::JPEG2000Codec codec;
      return Encode(codec, format, frame);
    }

    default:
      throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
}
}  // namespace TessarkPlugins
