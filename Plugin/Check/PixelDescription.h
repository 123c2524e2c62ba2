#pragma once

#include "Plugin/Check/DataSet.h"

#include <cstddef>
#include <cstdint>

namespace TessarkPlugins
{
enum class Photometric
{
  Monochrome1,
  Monochrome2,
  PaletteColor,
  Rgb,
  YbrFull,
  YbrFull422,
  YbrRct,
  YbrIct,
  Other
};

// Its term in DICOM. Raises ParameterOutOfRange for Other.
const char* EnumerationToString(Photometric photometric);

// What the attributes of the Image Pixel module say of the pixels.
struct PixelDescription
{
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t framesCount = 0;
  unsigned samplesPerPixel = 0;
  unsigned bitsAllocated = 0;
  unsigned bitsStored = 0;
  bool isSigned = false;
  bool isPlanar = false;
  Photometric photometric = Photometric::Other;

  // Whether a sample fills 1, 2 or 4 bytes. The sizes below mean something only then.
  bool HasWholeBytes() const
  {
    return bitsAllocated == 8 || bitsAllocated == 16 || bitsAllocated == 32;
  }

  // 0 where Rows or Columns is 0.
  size_t GetPixelsPerFrame() const { return size_t{width} * height; }
  size_t GetSamplesPerFrame() const { return GetPixelsPerFrame() * samplesPerPixel; }
  size_t GetSampleSize() const { return bitsAllocated / 8; }
  size_t GetPixelSize() const { return GetSampleSize() * samplesPerPixel; }
  size_t GetFrameSize() const { return GetPixelsPerFrame() * GetPixelSize(); }
};

// Rejects attributes that contradict one another, as in Require.h.
PixelDescription ReadPixelDescription(const DataSet& dataSet);
}  // namespace TessarkPlugins
