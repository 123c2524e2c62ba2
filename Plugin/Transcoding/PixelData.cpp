#include "Plugin/Transcoding/PixelData.h"

#include "Plugin/Codecs/FrameDecoder.h"
#include "Plugin/Codecs/FrameEncoder.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/Transcoding/GdcmElements.h"

#include <gdcmImageChangePhotometricInterpretation.h>
#include <gdcmSequenceOfFragments.h>

namespace TessarkPlugins
{
namespace
{
using namespace Tessark;

void ConvertYbrToRgb(char* samples, const PixelDescription& pixels)
{
  if (pixels.bitsAllocated != 8 || pixels.bitsStored != 8 || pixels.isSigned)
  {
    throw TessarkException(ErrorCode_NotImplemented,
                           "GDCM cannot change the photometric interpretation");
  }

  auto* pixel = reinterpret_cast<uint8_t*>(samples);
  for (size_t i = pixels.GetPixelsPerFrame() * pixels.framesCount; i > 0; i--, pixel += 3)
  {
    const uint8_t ybr[] = {pixel[0], pixel[1], pixel[2]};
    gdcm::ImageChangePhotometricInterpretation::YBR2RGB(pixel, ybr);
  }
}

// `pixels` describes the decoded frames, and then the result.
gdcm::DataElement MakeNativePixelData(const CheckedImage& image, PixelDescription& pixels,
                                      const Syntax& syntax)
{
  const size_t size = pixels.GetFrameSize() * pixels.framesCount;
  GdcmBuffer frames(size + size % 2);
  for (uint32_t i = 0; i < pixels.framesCount; i++)
  {
    DecodeFrame(frames.GetData() + i * pixels.GetFrameSize(), image, i, UnusedBits::Keep);
  }

  if (IsYbrToRgbConversionNeeded(pixels.photometric, syntax))
  {
    ConvertYbrToRgb(frames.GetData(), pixels);
    pixels.photometric = Photometric::Rgb;
  }

  gdcm::DataElement element = frames.AsPixelData();
  element.SetVR(pixels.bitsAllocated == 8 ? gdcm::VR::OB : gdcm::VR::OW);
  return element;
}

gdcm::DataElement MakeEncapsulatedPixelData(const CheckedImage& image, PixelDescription& pixels,
                                            const Syntax& syntax)
{
  const gdcm::SmartPointer<gdcm::SequenceOfFragments> fragments = new gdcm::SequenceOfFragments;
  GdcmBuffer frame(pixels.GetFrameSize());
  for (uint32_t i = 0; i < pixels.framesCount; i++)
  {
    DecodeFrame(frame.GetData(), image, i,
                KeepsUnusedBits(syntax.codec) ? UnusedBits::Keep : UnusedBits::Clear);
    fragments->AddFragment(EncodeFrame(frame, pixels, syntax));
  }
  pixels.photometric = GetEncodedPhotometric(pixels.photometric, syntax);

  gdcm::DataElement element(ToGdcm(DICOM_TAG_PIXEL_DATA), 0, gdcm::VR::OB);
  element.SetValue(*fragments);
  return element;
}
}  // namespace

bool IsYbrToRgbConversionNeeded(Photometric photometric, const Syntax& syntax)
{
  return photometric == Photometric::YbrFull &&
         (syntax.uid == Uid::IMPLICIT || syntax.uid == Uid::EXPLICIT);
}

void WritePixelData(gdcm::DataSet& target, const CheckedImage& image, const DataSet& source,
                    const Syntax& syntax)
{
  RequireDecodable(image);
  RequireEncodable(image, source, syntax);

  PixelDescription pixels = image.GetDescription();
  pixels.photometric = GetDecodedPhotometric(image);
  target.Replace(syntax.codec == Codec::Native ? MakeNativePixelData(image, pixels, syntax)
                                               : MakeEncapsulatedPixelData(image, pixels, syntax));

  if (pixels.photometric != image.GetDescription().photometric)
  {
    target.Replace(MakeElement(DICOM_TAG_PHOTOMETRIC_INTERPRETATION, *LookupVr("CS"),
                               EnumerationToString(pixels.photometric)));
  }
  if (pixels.samplesPerPixel > 1)
  {
    target.Replace(MakeElement(DICOM_TAG_PLANAR_CONFIGURATION, *LookupVr("US"), {0, 0}));
  }
}
}  // namespace TessarkPlugins
