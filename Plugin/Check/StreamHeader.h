#pragma once

#include <cstdint>
#include <string_view>

namespace TessarkPlugins
{
// What the compressed stream of a frame says of itself.
struct StreamHeader
{
  uint32_t width = 0;
  uint32_t height = 0;
  unsigned componentsCount = 0;
  unsigned precision = 0;  // In bits
  bool isSigned = false;
  bool isLossy = false;
  bool hasColourTransform = false;  // JPEG 2000 only; the decoder undoes it
  unsigned scansCount = 0;          // JPEG and JPEG-LS only
  size_t endOffset = 0;             // Where the marker of the stream's end is

  // The bytes that a decoder gives each sample, for a precision of up to 16 bits.
  unsigned GetSampleSize() const { return precision <= 8 ? 1 : 2; }
};

// Each of these follows a stream's markers to its end, and rejects as in Require.h one that is cut
// short or out of order. The coded samples are not looked into.
StreamHeader CheckJpegStream(std::string_view stream);
StreamHeader CheckJpegLsStream(std::string_view stream);
StreamHeader CheckJpeg2000Stream(std::string_view stream);

// Whether a stream begins with these bytes.
bool StartsJpegStream(std::string_view fragment);  // JPEG-LS too
bool StartsJpeg2000Stream(std::string_view fragment);
}  // namespace TessarkPlugins
