#pragma once

#include "Plugin/Check/DataSet.h"
#include "Plugin/Check/PixelDescription.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TessarkPlugins
{
// The colours of a PALETTE COLOR image whose samples have 8 or 16 bits.
struct Palette
{
  // Red, green and blue for every bit pattern of a sample.
  std::vector<std::array<uint16_t, 3>> colours;

  // 16 if both the samples and the tables have 16 bits, else 8.
  unsigned bitsPerChannel = 0;
};

// Reads plain and segmented tables. Rejects those that contradict their descriptors, as in
// Require.h.
Palette ReadPalette(const DataSet& dataSet, const PixelDescription& pixels);
}  // namespace TessarkPlugins
