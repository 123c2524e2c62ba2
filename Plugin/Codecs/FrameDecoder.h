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
// image must have passed RequireDecodable(). Whatever `unusedBits` says, the samples of a frame
// for which CheckedImage::MayOvershoot() holds are those of the stream, signed as the description
// says, so that a coding error beyond Bits Stored does not wrap around; but those of an unsigned
// stream of signed samples only where a negative one shows words filled with the sign. Rejects as
// in Require.h a damaged stream, and such samples too far beyond for a coding error: the stream
// then has more bits than the attributes say.
void DecodeFrame(char* target, const CheckedImage& image, uint32_t frameIndex,
                 UnusedBits unusedBits);

// For a new file, after DecodeFrame(): sets the samples that a coding error took beyond Bits
// Stored to the nearest value that Bits Stored holds, since readers of the new file would cut them.
void ClampOvershoot(char* frame, const CheckedImage& image, uint32_t frameIndex);
}  // namespace TessarkPlugins
