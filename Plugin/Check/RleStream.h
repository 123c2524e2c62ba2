#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The frame of DICOM PS3.5 annex G: a header, then one segment for each byte of a pixel. The
// segments of a sample go from its most significant byte to its least.
namespace TessarkPlugins
{
// Rejects a header whose offsets do not ascend within the stream, as in Require.h.
std::vector<std::string_view> SplitRleSegments(std::string_view stream);

// At most 15 segments.
std::string JoinRleSegments(const std::vector<std::string_view>& segments);

// Where in a little-endian pixel the byte of a segment is.
constexpr size_t GetRleByteOffset(size_t segment, size_t sampleSize)
{
  const size_t rank = segment % sampleSize;
  return (segment - rank) + (sampleSize - 1 - rank);
}
}  // namespace TessarkPlugins
