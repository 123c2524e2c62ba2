/*
 * Decodes one DICOM instance with GDCM and copies its frames into images of the host. The
 * constructor checks the instance and works out the normalized description, from which the getters
 * answer. The first Decode() of an image with pixels decodes all frames into one buffer and then
 * drops the instance; later calls only copy from that buffer. YBR_FULL stays as it is in the
 * buffer and becomes RGB in the host's copy. Failures of GDCM while decoding are logged with their
 * reason and thrown on as std::runtime_error with a fixed text.
 */
#include "Plugin/GdcmImageDecoder.h"

#include "Plugin/Check/CheckedInstance.h"
#include "Plugin/Codecs/FrameDecoder.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/Codecs/Samples.h"
#include "Plugin/GdcmThrows.h"
#include "Plugins/TessarkPluginCppWrapper.h"
#include "Sources/Logging.h"

#include <gdcmException.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace TessarkPlugins
{
namespace
{
// A pixel layout that the host takes. The table below is read both ways: GetFormat() goes from
// layout to format, GetBytesPerPixel() from format to size.
struct HostFormat
{
  TessarkPluginPixelFormat format;
  unsigned samplesPerPixel;
  unsigned bitsAllocated;
  bool isSigned;
};

constexpr HostFormat HOST_FORMATS[] = {
    {TessarkPluginPixelFormat_Grayscale8, 1, 8, false},
    {TessarkPluginPixelFormat_Grayscale16, 1, 16, false},
    {TessarkPluginPixelFormat_SignedGrayscale16, 1, 16, true},
    {TessarkPluginPixelFormat_RGB24, 3, 8, false},
    {TessarkPluginPixelFormat_RGB48, 3, 16, false},
};

// The host's record names the failure; this line, just before it, says why.
[[noreturn]] void Refuse(const char* failure, const std::string& reason)
{
  LOG(INFO) << "GDCM cannot decode the pixels of this instance: " << reason;
  throw std::runtime_error(failure);
}

// Why HOST_FORMATS has no row for these pixels.
std::string ExplainMissingFormat(const PixelDescription& pixels)
{
  if (pixels.samplesPerPixel != 1 && pixels.samplesPerPixel != 3)
  {
    return "The host takes 1 or 3 samples a pixel, not " + std::to_string(pixels.samplesPerPixel);
  }
  if (pixels.bitsAllocated != 8 && pixels.bitsAllocated != 16)
  {
    return "The host takes samples of 8 or 16 bits, not " + std::to_string(pixels.bitsAllocated);
  }
  // Unsigned samples of 8 or 16 bits have a row for both 1 and 3 samples a pixel, so what remains
  // here is signed: grey of 8 bits, or colour.
  return "The host takes signed samples only for grey of 16 bits";
}

// The pixels as they are after decoding, and after the palette if there is one.
PixelDescription Normalize(const CheckedImage& image)
{
  PixelDescription pixels = image.GetDescription();
  pixels.photometric = GetDecodedPhotometric(image);

  if (pixels.photometric == Photometric::PaletteColor)
  {
    if (!image.GetPalette())
    {
      Refuse("GDCM cannot apply the lookup table", "A palette takes indexes of 8 or 16 bits only");
    }
    // From here on the description differs in size from the stored image: 512 x 512 indexes of 8
    // bits take 262,144 bytes, but 1,572,864 after a palette of 16 bits per channel. Buffers for
    // output must therefore be sized by the normalized description.
    pixels.photometric = Photometric::Rgb;
    pixels.samplesPerPixel = 3;
    pixels.bitsAllocated = pixels.bitsStored = image.GetPalette()->bitsPerChannel;
    pixels.isSigned = false;
  }
  else if (pixels.photometric == Photometric::Other &&
           (pixels.samplesPerPixel == 1 || pixels.samplesPerPixel == 3))
  {
    // Images with other counts of samples pass this point, and GetFormat() refuses them with a
    // reason that names the count.
    Refuse("GDCM cannot change the photometric interpretation",
           "GDCM turns only grey, palette, RGB and YBR_FULL into grey or RGB, and YBR_RCT or "
           "YBR_ICT only in JPEG 2000");
  }
  return pixels;
}

std::unique_ptr<char[]> DecodeAllFrames(const CheckedImage& image,
                                        const PixelDescription& normalized)
{
  // This check waits for the first request for pixels, so the getters can answer for an instance
  // whose pixels are then refused.
  RequireDecodable(image);
  const PixelDescription& pixels = image.GetDescription();
  std::unique_ptr<char[]> frames(new char[normalized.GetFrameSize() * pixels.framesCount]);
  // Holds the indexes of one frame, sized by the stored description. Each frame overwrites the
  // last, so the palette must be applied before the next is decoded.
  std::string indexes(image.GetPalette() ? pixels.GetFrameSize() : 0, '\0');

  // A frame of indexes has no place of its own to wait in until the proof of a later frame.
  FrameDecoder decoder(image);
  const SignProof proof = image.GetPalette() ? SignProof::LookAhead : SignProof::Deferred;
  for (uint32_t i = 0; i < pixels.framesCount; i++)
  {
    char* frame = frames.get() + i * normalized.GetFrameSize();
    decoder.Decode(image.GetPalette() ? indexes.data() : frame, i, UnusedBits::Clear, proof);
    if (image.GetPalette())
    {
      ApplyPalette(frame, indexes.data(), pixels, *image.GetPalette());
    }
  }
  // Under SignProof::Deferred, frames already decoded may still be waiting for their proof, so
  // Finish() is told where each one lies. The buffer is not final before this returns.
  decoder.Finish([&](uint32_t frameIndex)
                 { return frames.get() + frameIndex * normalized.GetFrameSize(); });
  return frames;
}

// Truncated, not rounded: pictures that the archive has stored were made this way.
uint8_t ToChannel(float value)
{
  // The clamp must come before the cast, because converting a float outside the range of uint8_t
  // is undefined. 254.9 becomes 254.
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Works in place, so all three inputs are read before the first output is written. Y 100, Cb 128,
// Cr 228 give R 240.2, G 28.6 and B 100, stored as 240, 28 and 100.
void ConvertYbrToRgb(uint8_t* row, unsigned int width)
{
  for (uint8_t* pixel = row; pixel != row + 3 * size_t{width}; pixel += 3)
  {
    const float y = pixel[0];
    const float cb = pixel[1] - 128.0f;
    const float cr = pixel[2] - 128.0f;
    pixel[0] = ToChannel(y + 1.402f * cr);
    pixel[1] = ToChannel(y - 0.344136f * cb - 0.714136f * cr);
    pixel[2] = ToChannel(y + 1.772f * cb);
  }
}
}  // namespace

// Once constructed, this holds either the instance or the decoded frames, and GetFrame() moves it
// from the first state to the second. The const methods of the decoder can cause that move, since
// constness does not reach through pimpl_.
struct GdcmImageDecoder::PImpl
{
  std::unique_ptr<const CheckedInstance> instance_;  // Null once decoded_ is filled
  // Kept apart from instance_, because the getters and the frame offsets need it after the
  // instance is gone.
  PixelDescription normalized_;
  std::unique_ptr<char[]> decoded_;  // All frames; null until all have been decoded

  // Does not check the index, which Decode() has done. A failure leaves decoded_ null and
  // instance_ in place, so the next request starts the decoding again.
  const char* GetFrame(unsigned int frameIndex)
  {
    constexpr const char* UNDECODED = "Image not properly decoded to a memory buffer";
    if (decoded_ == nullptr)
    {
      try
      {
        decoded_ = DecodeAllFrames(instance_->image, normalized_);
      }
      catch (const Tessark::TessarkException& e)
      {
        Refuse(UNDECODED, e.GetDetails());
      }
      catch (const gdcm::Exception& e)
      {
        Refuse(UNDECODED, e.GetDescription());
      }
      catch (const std::string& text)
      {
        Refuse(UNDECODED, ExplainThrownText(text.c_str()));
      }
      catch (const char* text)
      {
        Refuse(UNDECODED, ExplainThrownText(text));
      }
      // Must wait until decoding has succeeded, as the frames are read from the instance.
      instance_.reset();
    }
    return decoded_.get() + frameIndex * normalized_.GetFrameSize();
  }
};

GdcmImageDecoder::GdcmImageDecoder(const void* dicom, size_t size) :
  pimpl_(std::make_shared<PImpl>())
{
  pimpl_->instance_ =
      CheckedInstance::Check({static_cast<const char*>(dicom), size}, &IsKnownToGdcm);
  if (pimpl_->instance_ == nullptr)
  {
    throw std::runtime_error("Bad file format");
  }
  pimpl_->normalized_ = Normalize(pimpl_->instance_->image);
}

TessarkPluginPixelFormat GdcmImageDecoder::GetFormat() const
{
  const PixelDescription& pixels = pimpl_->normalized_;
  // Matches on bits allocated, not bits stored: unsigned grey with 12 bits stored in 16 goes out
  // as Grayscale16.
  for (const HostFormat& row : HOST_FORMATS)
  {
    if (row.samplesPerPixel == pixels.samplesPerPixel &&
        row.bitsAllocated == pixels.bitsAllocated && row.isSigned == pixels.isSigned)
    {
      return row.format;
    }
  }
  Refuse("Unsupported pixel format", ExplainMissingFormat(pixels));
}

unsigned int GdcmImageDecoder::GetWidth() const
{
  return pimpl_->normalized_.width;
}

unsigned int GdcmImageDecoder::GetHeight() const
{
  return pimpl_->normalized_.height;
}

unsigned int GdcmImageDecoder::GetFramesCount() const
{
  return pimpl_->normalized_.framesCount;
}

size_t GdcmImageDecoder::GetBytesPerPixel(TessarkPluginPixelFormat format)
{
  for (const HostFormat& row : HOST_FORMATS)
  {
    if (row.format == format)
    {
      // RGB48, for example, gives 3 * 16 / 8 = 6 bytes.
      return row.samplesPerPixel * row.bitsAllocated / 8;
    }
  }
  throw std::runtime_error("Unsupport pixel format");
}

TessarkPluginImage* GdcmImageDecoder::Decode(unsigned int frameIndex) const
{
  // Comes first, so that pixels without a host format are refused before anything is allocated or
  // decoded.
  const TessarkPluginPixelFormat format = GetFormat();
  if (frameIndex >= GetFramesCount())
  {
    Refuse("Inexistent frame index", "The host asks for frame " + std::to_string(frameIndex) +
                                         " of " + std::to_string(GetFramesCount()) +
                                         ", counted from 0");
  }

  TessarkImage image(format, GetWidth(), GetHeight());
  // An image without pixels must leave before GetFrame(), where RequireDecodable() would reject
  // it.
  if (GetWidth() == 0 || GetHeight() == 0)
  {
    return image.Release();
  }

  const char* frame = pimpl_->GetFrame(frameIndex);

  // The wrapper answers null and 0 when the host fails.
  auto* const target = static_cast<uint8_t*>(image.GetBuffer());
  const size_t pitch = image.GetPitch();
  const size_t rowSize = GetBytesPerPixel(format) * GetWidth();
  const bool isYbr = pimpl_->normalized_.photometric == Photometric::YbrFull;
  if (target == nullptr || pitch < rowSize)
  {
    Refuse("Internal error", "The host gives no room for the frame");
  }
  // ConvertYbrToRgb() steps by three bytes a pixel and centres the chrominance on 128, which fits
  // only samples of 8 bits.
  if (isYbr && (format != TessarkPluginPixelFormat_RGB24 || pimpl_->normalized_.bitsStored != 8))
  {
    Refuse("Internal error", "YBR_FULL becomes RGB only from samples of 8 bits");
  }

  // A single copy is right only where the host's rows abut. RGB24 at a width of 5 has rows of 15
  // bytes; with a pitch of 16, each row after the first would land too early.
  if (pitch == rowSize && !isYbr)
  {
    std::memcpy(target, frame, rowSize * GetHeight());
    return image.Release();
  }

  for (size_t y = 0; y < GetHeight(); y++)
  {
    std::memcpy(target + y * pitch, frame + y * rowSize, rowSize);
    if (isYbr)
    {
      // Converts the host's copy, not the kept frame, which would otherwise be converted again at
      // the next request for it.
      ConvertYbrToRgb(target + y * pitch, GetWidth());
    }
  }
  return image.Release();
}
}  // namespace TessarkPlugins
