#pragma once

#include "Plugin/Check/CheckedImage.h"

#include <cstdint>

namespace TessarkPlugins
{
// What DecodeFrame() gives: the JPEG 2000 colour transforms are undone, and subsampled chrominance
// is repeated. Other where the samples' meaning is unknown.
Photometric GetDecodedPhotometric(const CheckedImage& image);

enum class UnusedBits
{
  Clear,  // The bits above Bits Stored hold the sample's sign
  Keep    // As in the file, where the codec keeps them at all
};

// Fills `target`, of the description's frame size, with interleaved little-endian samples. The
// image must have passed RequireDecodable(). Rejects a damaged stream, as in Require.h.
void DecodeFrame(char* target, const CheckedImage& image, uint32_t frameIndex,
                 UnusedBits unusedBits);

// For a new file, after DecodeFrame(): rejects the samples of a lossy stream that overshoot Bits
// Stored, which readers of the new file would cut, as in Require.h.
void RequireWithinBitsStored(const char* frame, const CheckedImage& image, uint32_t frameIndex);
}  // namespace TessarkPlugins
