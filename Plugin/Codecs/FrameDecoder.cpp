// GDCM's codecs are called directly, one frame at a time. Its image classes would hide a codec's
// failure, and hand a JPEG stream that fails to a child process, through temporary files.

#include "Plugin/Codecs/FrameDecoder.h"

#include "Plugin/Check/Require.h"
#include "Plugin/Check/RleStream.h"
#include "Plugin/Codecs/GdcmValues.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/Codecs/Samples.h"

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>
#include <gdcmJPEG2000Codec.h>
#include <gdcmJPEGCodec.h>
#include <gdcmJPEGLSCodec.h>
#include <gdcmRLECodec.h>
#include <gdcmSequenceOfFragments.h>
#include <gdcmSwapper.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

namespace TessarkPlugins
{
namespace
{
namespace io = boost::iostreams;
using namespace std::string_view_literals;

constexpr const char* DAMAGED = "A compressed frame is damaged";

// GDCM's public Decode() copies a frame several times over, and does not tell a short result.
template <typename GdcmCodec>
class StreamDecoder : public GdcmCodec
{
public:
  explicit StreamDecoder(const CodecFrame& frame) { frame.Configure(*this); }

  void Run(char* target, size_t size, std::string_view stream)
  {
    io::stream<io::array_source> input(stream.data(), stream.size());
    io::stream<io::array_sink> output(target, size);
    Require(this->DecodeByStreams(input, output) && !input.fail() &&
                output.tellp() == static_cast<std::streamoff>(size),
            DAMAGED);
  }
};

// Here the public Decode() also leaks the stream when it fails.
class JpegLsDecoder : private gdcm::JPEGLSCodec
{
public:
  explicit JpegLsDecoder(const CodecFrame& frame) { frame.Configure(*this); }

  void Run(char* target, std::string_view stream)
  {
    gdcm::Fragment fragment;
    fragment.SetByteValue(stream.data(), static_cast<uint32_t>(stream.size()));
    gdcm::SequenceOfFragments fragments;
    fragments.AddFragment(fragment);
    std::stringstream items;
    fragments.Write<gdcm::SwapperNoOp>(items);
    Require(DecodeExtent(target, 0, Dimensions[0] - 1, 0, Dimensions[1] - 1, 0, 0, items), DAMAGED);
  }
};

void DecodeNative(char* target, const CheckedImage& image, uint32_t frameIndex)
{
  const PixelDescription& pixels = image.GetDescription();
  const bool isSubsampled = pixels.photometric == Photometric::YbrFull422;
  const size_t size = isSubsampled ? pixels.GetFrameSize() / 3 * 2 : pixels.GetFrameSize();
  const size_t start = frameIndex * size;
  std::string_view frame = image.GetNativePixels().substr(start, size);

  std::string words;
  if (image.HasSwappedWords())
  {
    // A frame of an odd size shares a word with its neighbour.
    words = image.GetNativePixels().substr(start - start % 2, size + 2);
    ReverseWords(words.data(), words.size(), 2);
    frame = std::string_view(words).substr(start % 2, size);
  }

  if (isSubsampled)
  {
    RepeatChrominance(target, frame, pixels);
  }
  else if (pixels.isPlanar)
  {
    InterleavePlanes(target, frame, pixels);
  }
  else
  {
    frame.copy(target, size);
  }
}

// Each segment is decoded as an 8-bit image of its own: GDCM mixes up the segments of wide colour
// samples, and lets a damaged segment run on into the next.
void DecodeRle(char* target, std::string_view stream, const PixelDescription& pixels)
{
  const std::vector<std::string_view> segments = SplitRleSegments(stream);
  const size_t planeSize = pixels.GetPixelsPerFrame();
  const auto decode = [&](char* plane, std::string_view segment)
  {
    StreamDecoder<gdcm::RLECodec> decoder({pixels.width, pixels.height, 8});
    decoder.SetLength(planeSize);
    decoder.Run(plane, planeSize, JoinRleSegments({segment}));
  };
  if (segments.size() == 1)
  {
    // One plane of bytes is the frame itself.
    decode(target, segments.front());
    return;
  }

  std::string planes(pixels.GetFrameSize(), '\0');
  for (size_t i = 0; i < segments.size(); i++)
  {
    decode(&planes[GetRleByteOffset(i, pixels.GetSampleSize()) * planeSize], segments[i]);
  }

  PixelDescription bytes = pixels;
  bytes.samplesPerPixel = segments.size();
  bytes.bitsAllocated = 8;
  InterleavePlanes(target, planes, bytes);
}

// When a scan's data ends too early, the JPEG library fills the rest with mid-grey and warns once,
// and GDCM fails only at a second warning.
bool MayHaveEndedEarly(const char* samples, size_t size, const StreamHeader& header)
{
  const size_t sampleSize = header.GetSampleSize();
  uint16_t last = 0;
  std::memcpy(&last, samples + size - header.componentsCount * sampleSize, sampleSize);
  return header.scansCount > 1 || last == 1 << (header.precision - 1);
}

void DecodeJpeg(char* target, size_t size, const CheckedImage::Frame& frame, CodecFrame format)
{
  // GDCM picks one of three libraries by the number of bits. Each does lossless JPEG up to its
  // own precision, but lossy JPEG at exactly that precision.
  if (frame.header.precision == 12 && frame.header.isLossy)
  {
    format.bitsCount = 12;
  }
  StreamDecoder<gdcm::JPEGCodec>(format).Run(target, size, frame.bytes);

  if (MayHaveEndedEarly(target, size, frame.header))
  {
    // A stray byte after an empty comment uses up the one warning that GDCM forgives.
    std::string strict(frame.bytes);
    strict.insert(frame.header.endOffset, "\xff\xfe\0\2\0"sv);
    StreamDecoder<gdcm::JPEGCodec>(format).Run(target, size, strict);
  }
}

// Fills `target` with the stream's samples in the words of the description.
void DecodeStream(char* target, const CheckedImage& image, const CheckedImage::Frame& frame)
{
  const PixelDescription& pixels = image.GetDescription();
  const StreamHeader& header = frame.header;
  const unsigned sampleSize = header.GetSampleSize();
  const size_t size = pixels.GetSamplesPerFrame() * sampleSize;

  CodecFrame format{pixels.width, pixels.height, 8 * sampleSize};
  if (pixels.samplesPerPixel == 3)
  {
    // No codec converts colours by these labels; they only keep GDCM from warning.
    using Label = gdcm::PhotometricInterpretation;
    format.photometric = image.GetCodec() == Codec::Jpeg ? Label::YBR_FULL
                         : header.hasColourTransform     ? Label::YBR_RCT
                                                         : Label::RGB;
  }

  if (image.GetCodec() == Codec::Jpeg)
  {
    DecodeJpeg(target, size, frame, format);
  }
  else if (image.GetCodec() == Codec::JpegLs)
  {
    JpegLsDecoder(format).Run(target, frame.bytes);
  }
  else
  {
    StreamDecoder<gdcm::JPEG2000Codec>(format).Run(target, size, frame.bytes);
  }
  WidenSamples(target, pixels, sampleSize);
}

// The largest that a word holding Bits Stored alone can be: -1, with the largest coding error
// that RequireCodingError() lets through.
uint64_t GetReachOfBitsStoredAlone(unsigned bitsStored)
{
  return (uint64_t{1} << bitsStored) - 1 + (uint64_t{1} << (bitsStored - 1));
}

// Whether the largest word of an unsigned stream of signed samples, of more bits than Bits Stored,
// shows that the encoder filled the words with the sign: it sets the stream's top bit, beyond the
// reach of a word that holds Bits Stored alone. A stream of one bit more reaches its top bit with
// such a word, a step past -1.
bool ShowsSignFill(uint32_t largest, unsigned precision, unsigned bitsStored)
{
  return (largest >> (precision - 1)) != 0 && largest > GetReachOfBitsStoredAlone(bitsStored);
}

// A coding error strays from the picture by a small part of its range: no codec at a usable rate
// strays by half of it. A sample further out has more bits than the attributes say.
constexpr const char* TOO_FAR =
    "Lossy samples lie too far beyond Bits Stored for a coding error, so the stream has more bits "
    "than the attributes say";

void RequireCodingError(const char* frame, const PixelDescription& pixels)
{
  Require(MeasureOvershoot(frame, pixels) <= uint64_t{1} << (pixels.bitsStored - 1), TOO_FAR);
}

// Only there does FrameDecoder keep bits beyond Bits Stored.
bool MayOvershoot(const CheckedImage& image, uint32_t frameIndex)
{
  const std::vector<CheckedImage::Frame>& frames = image.GetCompressedFrames();
  return frameIndex < frames.size() && image.MayOvershoot(frames[frameIndex]);
}
}  // namespace

Photometric GetDecodedPhotometric(const CheckedImage& image)
{
  const Photometric declared = image.GetDescription().photometric;
  if (declared == Photometric::YbrRct || declared == Photometric::YbrIct)
  {
    return image.GetCodec() == Codec::Jpeg2000 ? Photometric::Rgb : Photometric::Other;
  }
  return declared == Photometric::YbrFull422 ? Photometric::YbrFull : declared;
}

FrameDecoder::FrameDecoder(const CheckedImage& image) :
  image_(&image), provesNothing_(image.GetCompressedFrames().size())
{
  const auto needsSignProof = [&image](const CheckedImage::Frame& frame) {
    return image.MayOvershoot(frame) && !frame.header.isSigned && image.GetDescription().isSigned;
  };
  const std::vector<CheckedImage::Frame>& frames = image.GetCompressedFrames();
  needsSignProof_ = std::any_of(frames.begin(), frames.end(), needsSignProof);
}

void FrameDecoder::Decode(char* target, uint32_t frameIndex, UnusedBits unusedBits, SignProof proof)
{
  const PixelDescription& pixels = image_->GetDescription();
  unsigned bitsCount = unusedBits == UnusedBits::Keep ? pixels.bitsAllocated : pixels.bitsStored;

  if (image_->GetCodec() == Codec::Native)
  {
    DecodeNative(target, *image_, frameIndex);
  }
  else if (image_->GetCodec() == Codec::Rle)
  {
    DecodeRle(target, image_->GetCompressedFrames().at(frameIndex).bytes, pixels);
  }
  else
  {
    DecodeStream(target, *image_, image_->GetCompressedFrames().at(frameIndex));
    const std::optional<unsigned> counted = CountBits(frameIndex, target, proof);
    if (!counted)
    {
      framesLeft_.push_back(frameIndex);
      return;
    }
    bitsCount = *counted;
  }
  Complete(target, frameIndex, bitsCount);
}

void FrameDecoder::Finish(const std::function<char*(uint32_t frameIndex)>& frameAt)
{
  for (const uint32_t frameIndex : framesLeft_)
  {
    Complete(frameAt(frameIndex), frameIndex, CountBitsAsRead(frameIndex));
  }
  framesLeft_.clear();
}

void FrameDecoder::Complete(char* target, uint32_t frameIndex, unsigned bitsCount) const
{
  ClearUnusedBits(target, image_->GetDescription(), bitsCount);
  if (MayOvershoot(*image_, frameIndex))
  {
    RequireCodingError(target, image_->GetDescription());
  }
}

// A lossy sample may overshoot Bits Stored, and would wrap from white to black if cut there. It is
// read at the stream's precision, with the sign of the description, which an unsigned stream of
// signed words lacks. Such a stream holds words that the sign fills where a negative sample shows
// it (see ShowsSignFill()), in any frame, since one encoder wrote them all. Where none does, the
// words may hold Bits Stored alone, above zeros, and a sample beyond them is a negative one.
std::optional<unsigned> FrameDecoder::CountBits(uint32_t frameIndex, const char* samples,
                                                SignProof proof)
{
  const PixelDescription& pixels = image_->GetDescription();
  const CheckedImage::Frame& frame = image_->GetCompressedFrames()[frameIndex];
  const unsigned precision = frame.header.precision;
  const unsigned cut = std::min(precision, pixels.bitsStored);
  if (frame.header.isSigned || !pixels.isSigned)
  {
    return image_->MayOvershoot(frame) ? precision : cut;
  }

  // An unsigned stream of signed samples (the description is signed where the stream is, see
  // CheckedImage) is read as signed too, unless it is narrower than Bits Stored and its top bit
  // could be the sign or not.
  if (precision <= pixels.bitsStored)
  {
    Require(precision == pixels.bitsStored ||
                GetLargestSample(samples, pixels) >> (precision - 1) == 0,
            "The stream and the attributes disagree on which bit is the samples' sign");
    return cut;
  }
  if (!needsSignProof_)
  {
    // A lossless stream's bits above Bits Stored are dropped.
    return cut;
  }

  const uint32_t largest = GetLargestSample(samples, pixels);
  const bool proves = ShowsSignFill(largest, precision, pixels.bitsStored);
  if (proves)
  {
    isSignFilled_ = true;
  }
  provesNothing_[frameIndex] = !proves;
  if (!image_->MayOvershoot(frame))
  {
    return cut;
  }

  // Beyond the reach of a word of Bits Stored alone, a sample that does not show the sign's fill
  // is too far out for either reading.
  Require(proves || largest <= GetReachOfBitsStoredAlone(pixels.bitsStored), TOO_FAR);
  if (largest >> (pixels.bitsStored - 1) == 0)
  {
    // No sample reaches the sign bit of Bits Stored, so both readings agree.
    return cut;
  }
  if (!isSignFilled_ && proof == SignProof::LookAhead)
  {
    isSignFilled_ = LookForSignFill(frameIndex);
  }
  if (!isSignFilled_)
  {
    return std::nullopt;
  }
  return CountBitsAsRead(frameIndex);
}

unsigned FrameDecoder::CountBitsAsRead(uint32_t frameIndex) const
{
  const unsigned precision = image_->GetCompressedFrames()[frameIndex].header.precision;
  return isSignFilled_.value_or(false) ? precision
                                       : std::min(precision, image_->GetDescription().bitsStored);
}

bool FrameDecoder::CanProveSignFill(uint32_t frameIndex) const
{
  const StreamHeader& header = image_->GetCompressedFrames()[frameIndex].header;
  return image_->GetDescription().isSigned && !header.isSigned &&
         header.precision > image_->GetDescription().bitsStored;
}

bool FrameDecoder::LookForSignFill(uint32_t skippedIndex) const
{
  const PixelDescription& pixels = image_->GetDescription();
  const std::vector<CheckedImage::Frame>& frames = image_->GetCompressedFrames();
  std::unique_ptr<char[]> words;
  for (uint32_t i = 0; i < frames.size(); i++)
  {
    if (i == skippedIndex || !CanProveSignFill(i) || provesNothing_[i])
    {
      continue;
    }
    if (words == nullptr)
    {
      words.reset(new char[pixels.GetFrameSize()]);
    }
    DecodeStream(words.get(), *image_, frames[i]);
    if (ShowsSignFill(GetLargestSample(words.get(), pixels), frames[i].header.precision,
                      pixels.bitsStored))
    {
      return true;
    }
  }
  return false;
}

void ClampOvershoot(char* frame, const CheckedImage& image, uint32_t frameIndex)
{
  if (MayOvershoot(image, frameIndex))
  {
    ClampToBitsStored(frame, image.GetDescription());
  }
}
}  // namespace TessarkPlugins
