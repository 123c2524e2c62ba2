#pragma once

#include "Plugin/Check/CheckedImage.h"
#include "Plugin/Codecs/FrameDecoder.h"

#include <gdcmDataSet.h>
#include <gdcmVR.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace TessarkPlugins
{
// In the two plain little-endian syntaxes, YBR_FULL pixels are answered as RGB.
bool IsYbrToRgbConversionNeeded(Photometric photometric, const Syntax& syntax);

// The uncompressed pixels of an image in a native syntax, which are decoded one frame at a time, so
// that they can go straight into the new file. It points into the image, which must outlive it.
// Not thread-safe: its decoder learns from each frame.
class NativeFrames
{
public:
  // `pixels` describes the decoded frames, and then the result.
  NativeFrames(const CheckedImage& image, PixelDescription& pixels, const Syntax& syntax);

  gdcm::VR GetVr() const { return vr_; }
  size_t GetFrameSize() const { return pixels_.GetFrameSize(); }
  uint32_t GetFramesCount() const { return pixels_.framesCount; }

  // Of the whole value, which has a padding byte when the frames end at an odd length.
  uint32_t GetLength() const;

  // Fills `target`, of GetFrameSize() bytes, with the frame in the byte order of the syntax.
  void Decode(char* target, uint32_t frameIndex) const;

  // All frames, in the processor's byte order, as GDCM holds them.
  gdcm::DataElement MakeElement() const;

private:
  void Decode(char* target, uint32_t frameIndex, ByteOrder order) const;

  const CheckedImage* image_;
  mutable FrameDecoder decoder_;  // Learns from each frame that it decodes
  PixelDescription pixels_;
  bool isYbrToRgb_;
  ByteOrder order_;
  gdcm::VR vr_;
};

// Gives `target` the image in the given syntax, and updates the attributes that describe its
// encoding. `source` holds the image. Rejects what cannot be done right, as in Require.h; raises
// NotImplemented for YBR_FULL pixels that must become RGB and are not 8-bit.
void WritePixelData(gdcm::DataSet& target, const CheckedImage& image, const DataSet& source,
                    const Syntax& syntax);

// Does the same, except that native pixels are left out of `target` and answered instead, for the
// file's writer to decode as it writes them. The errors are those of WritePixelData(), raised
// before any frame is decoded, and those of NativeFrames::Decode().
std::optional<NativeFrames> WritePixelDataExceptNative(gdcm::DataSet& target,
                                                       const CheckedImage& image,
                                                       const DataSet& source, const Syntax& syntax);
}  // namespace TessarkPlugins
