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

// For a new file, after DecodeFrame(): sets the samples of a lossy stream that its coding error
// took beyond Bits Stored to the nearest value that Bits Stored holds, since readers of the new
// file would cut them. Rejects samples too far beyond for a coding error, as in Require.h: the
// stream then uses more bits than the attributes say.
void ClampOvershoot(char* frame, const CheckedImage& image, uint32_t frameIndex);
}  // namespace TessarkPlugins
