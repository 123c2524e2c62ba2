#include "Plugin/Check/CheckedImage.h"

#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Check/RleStream.h"
#include "Plugin/Check/Structure.h"

#include <algorithm>
#include <iterator>

namespace TessarkPlugins
{
namespace
{
constexpr Tessark::DicomTag LOSSY_IMAGE_COMPRESSION(0x0028, 0x2110);

// Of all frames, uncompressed, with two samples a pixel where the chrominance is subsampled.
uint64_t GetNativeSize(const PixelDescription& pixels, bool isSubsampled)
{
  const uint64_t frameBits = pixels.GetPixelsPerFrame() *
                             (isSubsampled ? 2 : pixels.samplesPerPixel) * pixels.bitsAllocated;
  Require(frameBits <= 8 * uint64_t{UINT32_MAX - 1} / pixels.framesCount,
          "The pixels would not fit a DICOM element");
  return (frameBits * pixels.framesCount + 7) / 8;
}

using Fragments = std::vector<std::string_view>;

// An RLE stream has no signature. Where Number of Frames says several, each fragment is a frame, as
// encoders write them. Otherwise a fragment starts a further frame where it begins with a header
// and the frame before is already whole, so that surplus frames are counted rather than taken for
// the tail of the first. A frame that truly spans fragments is not whole before its last one: its
// header points past the first fragment, or its last segment runs on into the next.
Fragments::const_iterator FindRleFrameEnd(Fragments::const_iterator first,
                                          Fragments::const_iterator end,
                                          const PixelDescription& pixels)
{
  if (pixels.framesCount > 1)
  {
    return first + 1;
  }
  if (!pixels.HasWholeBytes())
  {
    // Packed samples, which no codec here takes, have no plane to measure a frame by.
    return end;
  }

  RleFrameGauge gauge(pixels.GetPixelsPerFrame());
  auto gauged = first;
  for (auto next = first + 1; next != end; ++next)
  {
    if (StartsRleStream(*next))
    {
      std::for_each(gauged, next, [&](std::string_view fragment) { gauge.Add(fragment); });
      gauged = next;
      if (gauge.IsWhole())
      {
        return next;
      }
    }
  }
  return end;
}

// Past the last fragment of the frame that starts at first.
Fragments::const_iterator FindFrameEnd(Fragments::const_iterator first,
                                       Fragments::const_iterator end, Codec codec,
                                       const PixelDescription& pixels)
{
  // The streams' signatures are trusted rather than the offset table, which is often wrong.
  switch (codec)
  {
    case Codec::Rle:
      return FindRleFrameEnd(first, end, pixels);
    case Codec::Jpeg2000:
      return std::find_if(first + 1, end, StartsJpeg2000Stream);
    default:
      return std::find_if(first + 1, end, StartsJpegStream);
  }
}

constexpr const char* SURPLUS_FRAME =
    "The pixel data does not hold as many frames as Number of Frames says";

// Whether the bytes after a frame's stream begin another stream, past the zeros of padding and the
// fill bytes of JPEG. The padding's last bytes may belong to the stream: the FF of a marker, or the
// zeros of the length of JP2's first box.
template <typename StartsStream>
bool HoldsFurtherStream(std::string_view rest, StartsStream startsStream)
{
  constexpr std::string_view PADDING("\0\xff", 2);
  constexpr size_t LONGEST_START_IN_PADDING = 3;
  const size_t end = std::min(rest.find_first_not_of(PADDING), rest.size());
  for (size_t start = end - std::min(end, LONGEST_START_IN_PADDING); start <= end; start++)
  {
    if (startsStream(rest.substr(start)))
    {
      return true;
    }
  }
  return false;
}

// A whole frame, not just a header that leftover packets happen to spell.
bool StartsWholeRleFrame(std::string_view bytes, const PixelDescription& pixels)
{
  if (!StartsRleStream(bytes))
  {
    return false;
  }
  RleFrameGauge gauge(pixels.GetPixelsPerFrame());
  gauge.Add(bytes);
  return gauge.IsWhole();
}

void CheckRleFrame(std::string_view stream, const PixelDescription& pixels)
{
  constexpr size_t BEST_RATIO = 64;  // Two bytes stand for a run of 128 at most
  const std::vector<std::string_view> segments = SplitRleSegments(stream);
  Require(!pixels.HasWholeBytes() || segments.size() == pixels.GetPixelSize(),
          "The RLE stream does not have a segment for each byte of a pixel");
  for (const std::string_view segment : segments)
  {
    Require(!pixels.HasWholeBytes() || segment.size() * BEST_RATIO >= pixels.GetPixelsPerFrame(),
            "An RLE segment is too short for Rows and Columns");
  }

  // The last segment runs to the end of the stream, and the decoder would drop a further frame
  // that follows it.
  if (pixels.HasWholeBytes())
  {
    const std::string_view last = segments.back();
    const std::string_view rest = last.substr(MeasureRleSegment(last, pixels.GetPixelsPerFrame()));
    Require(!HoldsFurtherStream(rest, [&pixels](std::string_view bytes)
                                { return StartsWholeRleFrame(bytes, pixels); }),
            SURPLUS_FRAME);
  }
}
}  // namespace

CheckedImage::CheckedImage(const DataSet& dataSet, const Syntax& syntax) : codec_(syntax.codec)
{
  const Element* pixelData = dataSet.Lookup(Tessark::DICOM_TAG_PIXEL_DATA);
  Require(pixelData != nullptr && pixelData->kind != Element::Kind::Items,
          "The dataset has no pixel data");
  pixels_ = ReadPixelDescription(dataSet);

  if (pixels_.GetPixelsPerFrame() == 0)
  {
    // Nothing will read the pixel data, whatever it holds.
  }
  else if (IsEncapsulated(*pixelData, syntax))
  {
    Require(codec_ != Codec::Native,
            "The pixel data is compressed, but the transfer syntax is not");
    GatherFrames(pixelData->kind == Element::Kind::Fragments ? pixelData->fragments
                                                             : ReadHiddenFragments(*pixelData));
  }
  else
  {
    CheckNativePixels(*pixelData, syntax);
  }

  if (pixels_.photometric == Photometric::PaletteColor &&
      (pixels_.bitsAllocated == 8 || pixels_.bitsAllocated == 16))
  {
    palette_ = ReadPalette(dataSet, pixels_);
  }

  // JPEG and JPEG-LS streams say whether they lose precision, so that a lossless one in a lossy
  // syntax holds the words of the file exactly, whatever the image went through before. A JPEG
  // 2000 frame that rate control cut short has no mark of its own, but then one of the image's
  // frames may have such a mark, whatever the dataset says, or the dataset says "01". Of its word,
  // only an explicit "01" counts, though a new file is marked lossy unless the source says "00":
  // the bits above Bits Stored of a lossless stream are none of the picture's. The attribute is
  // read only where it tells something, since a tag with two values is refused.
  const auto isLeftOpen = [this](const Frame& frame)
  { return !frame.header.isLossy && frame.header.precision > pixels_.bitsStored; };
  const auto isLossy = [](const Frame& frame) { return frame.header.isLossy; };
  isLossyByImage_ = codec_ == Codec::Jpeg2000 && syntax.isLossy &&
                    std::any_of(frames_.begin(), frames_.end(), isLeftOpen) &&
                    (std::any_of(frames_.begin(), frames_.end(), isLossy) ||
                     dataSet.GetText(LOSSY_IMAGE_COMPRESSION) == "01");
}

void CheckedImage::CheckNativePixels(const Element& pixelData, const Syntax& syntax)
{
  const bool isSubsampled = pixels_.photometric == Photometric::YbrFull422;
  Require(!isSubsampled || (pixels_.width % 2 == 0 && !pixels_.isPlanar),
          "YBR_FULL_422 needs an even width and interleaved samples");

  const uint64_t size = GetNativeSize(pixels_, isSubsampled);
  Require(pixelData.value.size() >= size, "The pixel data is shorter than its description says");

  // Padding is common. But room for one more frame, or for the chrominance that subsampling leaves
  // out, shows a wrong description; and under a compressed syntax, the size is the only proof.
  const bool mayBePadded = !isSubsampled && codec_ == Codec::Native;
  const uint64_t excess = pixelData.value.size() - size;
  Require(excess <= size % 2 || (mayBePadded && excess < size / pixels_.framesCount),
          "The pixel data is longer than its description says");

  if (pixelData.order == ByteOrder::BigEndian)
  {
    // Readers swap the bytes within each word of OW, and of OB too where a sample fills words.
    const bool fillsWords = pixels_.bitsAllocated == 16 || pixels_.bitsAllocated == 32;
    hasSwappedWords_ = pixelData.HasVr("OW") || (pixelData.HasVr("OB") && fillsWords);
    Require(hasSwappedWords_ ? pixelData.value.size() % 2 == 0
                             : pixelData.HasVr("OB") && pixels_.bitsAllocated <= 8,
            "The VR of the big-endian pixel data does not suit its samples");
  }
  else
  {
    hasSwappedWords_ = syntax.uid == Uid::BIG_ENDIAN_PIXELS && pixels_.bitsAllocated > 8;
  }
  codec_ = Codec::Native;
  nativePixels_ = pixelData.value.substr(0, size + size % 2);
}

void CheckedImage::GatherFrames(const std::vector<std::string_view>& fragments)
{
  if (codec_ == Codec::Video)
  {
    return;
  }

  // An empty fragment holds no frame, nor any byte of one.
  Fragments pieces;
  std::copy_if(fragments.begin(), fragments.end(), std::back_inserter(pieces),
               [](std::string_view fragment) { return !fragment.empty(); });

  uint64_t compressedSize = 0;
  for (auto first = pieces.cbegin(); first != pieces.cend();)
  {
    const auto last = FindFrameEnd(first, pieces.cend(), codec_, pixels_);
    Frame frame{*first, {}};
    if (last - first > 1)
    {
      std::string& joined = joinedFragments_.emplace_back();
      std::for_each(first, last, [&](std::string_view fragment) { joined += fragment; });
      frame.bytes = joined;
    }
    CheckFrame(frame);
    frames_.push_back(frame);
    compressedSize += frame.bytes.size();
    first = last;
  }

  Require(frames_.size() == pixels_.framesCount, SURPLUS_FRAME);

  // Encoders drop the sign in one place or the other, and on every file seen where a JPEG 2000
  // stream and Pixel Representation disagree, the one that says signed is right.
  pixels_.isSigned |= std::any_of(frames_.begin(), frames_.end(),
                                  [](const Frame& frame) { return frame.header.isSigned; });
  Require(GetNativeSize(pixels_, false) <= GetExpansionLimit(compressedSize),
          "The pixel data expands beyond reason");
}

void CheckedImage::CheckFrame(Frame& frame) const
{
  if (codec_ == Codec::Rle)
  {
    CheckRleFrame(frame.bytes, pixels_);
    return;
  }

  frame.header = codec_ == Codec::Jpeg     ? CheckJpegStream(frame.bytes)
                 : codec_ == Codec::JpegLs ? CheckJpegLsStream(frame.bytes)
                                           : CheckJpeg2000Stream(frame.bytes);
  Require(frame.header.width == pixels_.width && frame.header.height == pixels_.height,
          "The compressed stream does not have the size that Rows and Columns say");
  Require(frame.header.componentsCount == pixels_.samplesPerPixel,
          "The compressed stream does not have as many components as Samples per Pixel says");
  Require(frame.header.precision <= pixels_.bitsAllocated,
          "The compressed stream has more bits than Bits Allocated says");

  // The decoder would give the first of two streams in a frame's bytes, and drop the other frame.
  constexpr size_t END_MARKER_SIZE = 2;
  Require(!HoldsFurtherStream(frame.bytes.substr(frame.header.endOffset + END_MARKER_SIZE),
                              codec_ == Codec::Jpeg2000 ? StartsJpeg2000Stream : StartsJpegStream),
          SURPLUS_FRAME);
}
}  // namespace TessarkPlugins
