#pragma once

#include "Sources/DicomFormat/DicomImageInformation.h"

#include <cstddef>
#include <cstdint>

namespace Tessark
{
class DicomMap;

// Reads single samples out of uncompressed, little-endian pixel data.
class DicomIntegerPixelAccessor
{
public:
  // The pixel data is not copied and must outlive the accessor. Besides the errors of
  // DicomImageInformation, raises NotImplemented for 32 bits stored, and BadFileFormat when the
  // data is too short for its frames or the stored bits do not lie within the allocated ones.
  DicomIntegerPixelAccessor(const DicomMap& map, const void* pixelData, std::size_t size);

  const DicomImageInformation& GetInformation() const { return information_; }
  const void* GetPixelData() const { return pixelData_; }
  std::size_t GetSize() const { return size_; }

  uint32_t GetCurrentFrame() const { return frame_; }

  // Raises ParameterOutOfRange beyond the last frame.
  void SetCurrentFrame(uint32_t frame);

  // The position must lie within the image. A 1-bit image gives 0 or 255.
  int32_t GetValue(uint32_t x, uint32_t y, uint32_t channel) const;

  // Over all channels of the current frame; 0 and 0 if it has no pixels.
  void GetExtremeValues(int32_t& min, int32_t& max) const;

private:
  DicomImageInformation information_;
  uint32_t signMask_ = 0;  // 0 for an unsigned image.
  uint32_t mask_ = 0;      // The stored bits without the sign.
  const char* pixelData_;
  std::size_t size_;
  uint32_t frame_ = 0;
  std::size_t frameOffset_ = 0;  // From one frame to the next.
  std::size_t rowOffset_ = 0;    // From one row to the next.
};
}  // namespace Tessark
