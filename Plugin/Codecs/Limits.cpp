/*
 * Refuses sound images that GDCM would handle wrongly, each with a reason for the user.
 * RequireDecodable judges the source image and the header of each compressed frame, while
 * RequireEncodable weighs the image and its dataset against a target syntax. Both list their
 * conditions as rows for RejectFirst, which reports the first that applies, so the order of the
 * rows decides which reason is given when several hold.
 */
#include "Plugin/Codecs/Limits.h"

#include "Plugin/Check/Require.h"
#include "Plugin/Codecs/FrameDecoder.h"

#include <gdcmTransferSyntax.h>

#include <algorithm>
#include <string>

namespace TessarkPlugins
{
namespace
{
constexpr const char* AMBIGUOUS_WORD_ORDER =
    "Readers differ on the order of the words in big-endian samples of 32 bits";

struct Limit
{
  bool applies;
  const char* reason;
};

// The whole list is built before the call, so the condition of each row must be valid to compute
// even when an earlier row applies.
void RejectFirst(std::initializer_list<Limit> limits)
{
  for (const Limit& limit : limits)
  {
    Require(!limit.applies, limit.reason);
  }
}

// A retired kind of overlay: it has no data of its own, and lives in the pixels' unused bits.
bool HasOverlayInPixels(const DataSet& dataSet)
{
  // The step of 2 visits the even groups only, 16 of them from 0x6000 to 0x601e.
  for (uint16_t group = 0x6000; group <= 0x601e; group += 2)
  {
    const Element* data = dataSet.Lookup({group, 0x3000});
    // The bit position (group,0102) shows that an overlay is declared; missing and empty overlay
    // data count alike.
    if (dataSet.Lookup({group, 0x0102}) != nullptr && (data == nullptr || data->value.empty()))
    {
      return true;
    }
  }
  return false;
}

// GDCM has OpenJPEG write into a buffer of twice the frame's size, and does not check its end.
// The stream has some 150 bytes of headers, 15 more for each resolution of each component, and up
// to 1.25 bytes for a byte of the worst noise.
bool MayOverflowJpeg2000Buffer(const PixelDescription& pixels)
{
  // At 384 bytes the buffer has 768 and the worst noise takes 480, which leaves 288 for the
  // headers; a smaller frame leaves less.
  return pixels.GetFrameSize() < 384;
}
}  // namespace

bool IsKnownToGdcm(std::string_view uid)
{
  // The copy adds the closing null that a string_view need not have. TS_END is GDCM's answer for a
  // UID that it does not know.
  return gdcm::TransferSyntax::GetTSType(std::string(uid).c_str()) != gdcm::TransferSyntax::TS_END;
}

void RequireDecodable(const CheckedImage& image)
{
  const PixelDescription& pixels = image.GetDescription();
  RejectFirst({
      {pixels.GetPixelsPerFrame() == 0, "The image has no pixels, since Rows or Columns is 0"},
      {image.GetCodec() == Codec::Video, "GDCM has no video codec"},
      {!pixels.HasWholeBytes(), "The samples have neither 8, 16 nor 32 bits allocated"},
      {pixels.bitsAllocated == 32 && image.HasSwappedWords(), AMBIGUOUS_WORD_ORDER},
      {GetDecodedPhotometric(image) == Photometric::Other,
       "The photometric interpretation is retired, or foreign to the transfer syntax"},
  });

  // Headers may differ between frames, so each is checked, and one unfit frame rejects the whole
  // image.
  for (const CheckedImage::Frame& frame : image.GetCompressedFrames())
  {
    RejectFirst({
        {frame.header.precision > 16, "GDCM's JPEG 2000 is not reliable beyond 16 bits"},
        {frame.header.hasColourTransform && frame.header.isLossy &&
             GetDecodedPhotometric(image) == Photometric::YbrFull,
         "The JPEG 2000 stream undoes a colour transform, so its label YBR_FULL is in doubt"},
    });
  }
}

void RequireEncodable(const CheckedImage& image, const DataSet& dataSet, const Syntax& target)
{
  const PixelDescription& pixels = image.GetDescription();
  const bool isLossyJpeg = target.codec == Codec::Jpeg && target.isLossy;
  // Both must be 8: grey of 8 bits stored in 16 allocated is neither this nor isGrey12Bits, so
  // lossy JPEG rejects it.
  const bool has8Bits = pixels.bitsAllocated == 8 && pixels.bitsStored == 8;
  const bool isGrey12Bits = pixels.bitsStored == 12 && pixels.samplesPerPixel == 1;
  const bool isJpeg2000 = target.codec == Codec::Jpeg2000;

  // The total size must stay below UINT32_MAX, since DICOM reserves the length 0xFFFFFFFF for
  // "undefined". The limit for one frame, 256 << 20, is 268,435,456 bytes, and a frame of exactly
  // that size still passes. An overlay in the unused bits survives only if the source's codec and
  // the target's both keep those bits.
  RejectFirst({
      {!target.isWritable, "GDCM does not write this transfer syntax"},
      {target.isLossy && pixels.photometric == Photometric::PaletteColor,
       "A small error in the index of a palette is a large one in the colour"},
      {pixels.bitsAllocated == 32 && target.encoding.order == ByteOrder::BigEndian,
       AMBIGUOUS_WORD_ORDER},
      {pixels.bitsAllocated == 32 && !KeepsUnusedBits(target.codec),
       "GDCM's JPEG, JPEG-LS and JPEG 2000 encoders stop at 16 bits"},
      {pixels.bitsStored < pixels.bitsAllocated && HasOverlayInPixels(dataSet) &&
           !(KeepsUnusedBits(image.GetCodec()) && KeepsUnusedBits(target.codec)),
       "The overlay in the unused bits of the pixels would be lost"},
      {isLossyJpeg && pixels.isSigned, "Lossy JPEG has no signed samples"},
      {target.uid == Uid::JPEG_BASELINE && !has8Bits, "JPEG baseline needs 8 bits"},
      {isLossyJpeg && !has8Bits && !isGrey12Bits, "JPEG extended needs 8 bits, or 12 bits of grey"},
      {isJpeg2000 && std::min(pixels.width, pixels.height) == 1,
       "GDCM's JPEG 2000 encoder finds no resolution in a single row or column"},
      {isJpeg2000 && MayOverflowJpeg2000Buffer(pixels),
       "GDCM's JPEG 2000 encoder overruns its buffer on a frame this small"},
      {pixels.GetFrameSize() * pixels.framesCount >= UINT32_MAX,
       "The decoded pixels would not fit a DICOM element"},
      {pixels.GetFrameSize() > (256 << 20) && target.codec != Codec::Native,
       "GDCM's encoders miscount their buffers for a frame this large"},
  });
}
}  // namespace TessarkPlugins
