/*
 * Puts the pixels of a checked image into a GDCM dataset in the encoding of the wanted syntax. The
 * checks run first, then a local PixelDescription says what the decoded frames look like. A
 * compressed syntax has its frames decoded and encoded at once, one fragment each, while a native
 * one yields a NativeFrames that decodes on request. Either path may change the photometric
 * interpretation of that description, and the attributes are written from it afterwards, so they
 * must come last.
 */
#include "Plugin/Transcoding/PixelData.h"

#include "Plugin/Codecs/FrameDecoder.h"
#include "Plugin/Codecs/FrameEncoder.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/Codecs/Samples.h"
#include "Plugin/Transcoding/GdcmElements.h"

#include <gdcmImageChangePhotometricInterpretation.h>
#include <gdcmSequenceOfFragments.h>

namespace TessarkPlugins
{
namespace
{
using namespace Tessark;

// Works in place on 8-bit samples interleaved by pixel, so a frame must hold three bytes for each
// pixel.
void ConvertYbrToRgb(char* frame, const PixelDescription& pixels)
{
  auto* pixel = reinterpret_cast<uint8_t*>(frame);
  for (size_t i = pixels.GetPixelsPerFrame(); i > 0; i--, pixel += 3)
  {
    // The copy is needed because the output overwrites the three bytes it is computed from.
    const uint8_t ybr[] = {pixel[0], pixel[1], pixel[2]};
    gdcm::ImageChangePhotometricInterpretation::YBR2RGB(pixel, ybr);
  }
}

// Reuses one frame buffer for the whole image, so the uncompressed pixels in memory stay at one
// frame.
gdcm::DataElement MakeEncapsulatedPixelData(const CheckedImage& image, PixelDescription& pixels,
                                            const Syntax& syntax)
{
  const gdcm::SmartPointer<gdcm::SequenceOfFragments> fragments = new gdcm::SequenceOfFragments;
  GdcmBuffer frame(pixels.GetFrameSize());
  FrameDecoder decoder(image);
  for (uint32_t i = 0; i < pixels.framesCount; i++)
  {
    decoder.Decode(frame.GetData(), i,
                   KeepsUnusedBits(syntax.codec) ? UnusedBits::Keep : UnusedBits::Clear);
    ClampOvershoot(frame.GetData(), image, i);
    fragments->AddFragment(EncodeFrame(frame, pixels, syntax));
  }
  // Only after the loop: EncodeFrame() must see the interpretation of the decoded frames, not that
  // of its own output.
  pixels.photometric = GetEncodedPhotometric(pixels.photometric, syntax);

  gdcm::DataElement element(ToGdcm(DICOM_TAG_PIXEL_DATA), 0, gdcm::VR::OB);
  element.SetValue(*fragments);
  return element;
}
}  // namespace

NativeFrames::NativeFrames(const CheckedImage& image, PixelDescription& pixels,
                           const Syntax& syntax) :
  image_(&image),
  decoder_(image),
  pixels_(pixels),
  isYbrToRgb_(IsYbrToRgbConversionNeeded(pixels.photometric, syntax)),
  order_(syntax.encoding.order),
  vr_(pixels.bitsAllocated == 8 ? gdcm::VR::OB : gdcm::VR::OW)
{
  if (isYbrToRgb_)
  {
    // ConvertYbrToRgb() reads every sample as one unsigned byte, so other depths are refused here,
    // before a frame is decoded.
    if (pixels.bitsAllocated != 8 || pixels.bitsStored != 8 || pixels.isSigned)
    {
      throw TessarkException(ErrorCode_NotImplemented,
                             "GDCM cannot change the photometric interpretation");
    }
    // Changes the caller's description alone. The copy in pixels_ was taken earlier and still says
    // YBR_FULL.
    pixels.photometric = Photometric::Rgb;
  }
}

uint32_t NativeFrames::GetLength() const
{
  // RequireEncodable() keeps it below 4 GiB.
  const size_t size = GetFrameSize() * GetFramesCount();
  // Rounds up to an even length: 27 bytes of frames give 27 + 1 = 28, and 28 stay 28.
  return static_cast<uint32_t>(size + size % 2);
}

void NativeFrames::Decode(char* target, uint32_t frameIndex) const
{
  Decode(target, frameIndex, order_);
}

void NativeFrames::Decode(char* target, uint32_t frameIndex, ByteOrder order) const
{
  decoder_.Decode(target, frameIndex, UnusedBits::Keep);
  ClampOvershoot(target, *image_, frameIndex);
  if (isYbrToRgb_)
  {
    ConvertYbrToRgb(target, pixels_);
  }
  // OB values are single bytes and have no order to change. In an OW value each pair is swapped,
  // so 34 12 becomes 12 34.
  if (order == ByteOrder::BigEndian && vr_ == gdcm::VR::OW)
  {
    ReverseWords(target, GetFrameSize(), 2);
  }
}

gdcm::DataElement NativeFrames::MakeElement() const
{
  GdcmBuffer frames(GetLength());
  for (uint32_t i = 0; i < GetFramesCount(); i++)
  {
    // Little-endian whatever the syntax, which skips the swap in Decode(): GDCM reverses the words
    // itself when it writes big-endian.
    Decode(frames.GetData() + i * GetFrameSize(), i, ByteOrder::LittleEndian);
  }
  gdcm::DataElement element = frames.AsPixelData();
  element.SetVR(vr_);
  return element;
}

bool IsYbrToRgbConversionNeeded(Photometric photometric, const Syntax& syntax)
{
  return photometric == Photometric::YbrFull &&
         (syntax.uid == Uid::IMPLICIT || syntax.uid == Uid::EXPLICIT);
}

std::optional<NativeFrames> WritePixelDataExceptNative(gdcm::DataSet& target,
                                                       const CheckedImage& image,
                                                       const DataSet& source, const Syntax& syntax)
{
  RequireDecodable(image);
  RequireEncodable(image, source, syntax);

  PixelDescription pixels = image.GetDescription();
  pixels.photometric = GetDecodedPhotometric(image);
  std::optional<NativeFrames> frames;
  if (syntax.codec == Codec::Native)
  {
    // The constructor may set `pixels` to RGB, which the comparison below then picks up.
    frames.emplace(image, pixels, syntax);
  }
  else
  {
    target.Replace(MakeEncapsulatedPixelData(image, pixels, syntax));
  }

  if (pixels.photometric != image.GetDescription().photometric)
  {
    target.Replace(MakeElement(DICOM_TAG_PHOTOMETRIC_INTERPRETATION, *LookupVr("CS"),
                               EnumerationToString(pixels.photometric)));
  }
  if (pixels.samplesPerPixel > 1)
  {
    // The two zero bytes are the 16-bit value 0, samples interleaved by pixel.
    target.Replace(MakeElement(DICOM_TAG_PLANAR_CONFIGURATION, *LookupVr("US"), {0, 0}));
  }
  if (pixels.isSigned && source.LookupUint16(DICOM_TAG_PIXEL_REPRESENTATION) != 1)
  {
    // The stream said signed against the attributes (see CheckedImage).
    target.Replace(MakeElement(DICOM_TAG_PIXEL_REPRESENTATION, *LookupVr("US"), {1, 0}));
  }
  return frames;
}

void WritePixelData(gdcm::DataSet& target, const CheckedImage& image, const DataSet& source,
                    const Syntax& syntax)
{
  if (const std::optional<NativeFrames> frames =
          WritePixelDataExceptNative(target, image, source, syntax))
  {
    target.Replace(frames->MakeElement());
  }
}
}  // namespace TessarkPlugins
