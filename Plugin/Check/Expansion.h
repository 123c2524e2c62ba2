#pragma once

#include <algorithm>
#include <cstdint>

namespace TessarkPlugins
{
// The most that compressed bytes may expand to. A few bytes can describe gigabytes of blank image;
// no real image that large is compressed that well. DICOM's lengths have 32 bits, and GDCM's
// codecs count in signed ones.
constexpr uint64_t GetExpansionLimit(uint64_t compressedSize)
{
  constexpr uint64_t ALWAYS_ALLOWED = 32 << 20;
  constexpr uint64_t HIGHEST_RATIO = 256;
  return std::clamp<uint64_t>(HIGHEST_RATIO * compressedSize, ALWAYS_ALLOWED, INT32_MAX);
}
}  // namespace TessarkPlugins
