#pragma once

#include "Plugin/Check/DataSet.h"
#include "Plugin/Check/Palette.h"
#include "Plugin/Check/PixelDescription.h"
#include "Plugin/Check/StreamHeader.h"

#include <boost/noncopyable.hpp>

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TessarkPlugins
{
// The image of a dataset or of an icon, whose description agrees with itself, with the size of the
// pixel data, and with the header of each compressed frame. It points into the file's bytes.
// Errors are those of Require.h.
class CheckedImage : private boost::noncopyable
{
public:
  struct Frame
  {
    std::string_view bytes;
    StreamHeader header;  // Of a JPEG, JPEG-LS or JPEG 2000 stream
  };

  CheckedImage(const DataSet& dataSet, const Syntax& syntax);

  // As the attributes say, except that the samples are signed where a compressed stream says so,
  // even against Pixel Representation. The decoder refuses a stream that says unsigned against it
  // where its top bit could be read two ways.
  const PixelDescription& GetDescription() const { return pixels_; }

  // Native also where uncompressed pixels sit in a file of a compressed syntax.
  Codec GetCodec() const { return codec_; }

  // Whether the bytes of native pixels are swapped within each 16-bit word.
  bool HasSwappedWords() const { return hasSwappedWords_; }

  // Empty unless the codec is Native, and for an image without pixels, whose pixel data is not
  // looked into. Without padding, except to a whole word.
  std::string_view GetNativePixels() const { return nativePixels_; }

  // Empty if the codec is Native or Video, or if the image has no pixels.
  const std::vector<Frame>& GetCompressedFrames() const { return frames_; }

  // Whether a compressed frame's coding error may take samples beyond Bits Stored: the stream has
  // more bits, and either says itself that it loses precision, or is a JPEG 2000 stream of a lossy
  // syntax in an image that lost precision, by the marks of one of its frames or by the word of
  // the dataset. A reversible JPEG 2000 stream that rate control cut short is lossy without a mark
  // of its own.
  bool MayOvershoot(const Frame& frame) const
  {
    return frame.header.precision > pixels_.bitsStored && (frame.header.isLossy || isLossyByImage_);
  }

  // For PALETTE COLOR with samples of 8 or 16 bits.
  const std::optional<Palette>& GetPalette() const { return palette_; }

private:
  void CheckNativePixels(const Element& pixelData, const Syntax& syntax);
  void GatherFrames(const std::vector<std::string_view>& fragments);
  void CheckFrame(Frame& frame) const;

  PixelDescription pixels_;
  Codec codec_;
  bool isLossyByImage_ = false;  // For the frames whose own marks leave it open
  bool hasSwappedWords_ = false;
  std::string_view nativePixels_;
  std::vector<Frame> frames_;
  std::list<std::string> joinedFragments_;  // Of the frames that span several
  std::optional<Palette> palette_;
};
}  // namespace TessarkPlugins
