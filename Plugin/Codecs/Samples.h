#pragma once

#include "Plugin/Check/Palette.h"
#include "Plugin/Check/PixelDescription.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Rearrangements of uncompressed, little-endian samples of 1, 2 or 4 bytes. The caller answers for
// the sizes of the buffers.
namespace TessarkPlugins
{
// Keeps the low `bitsCount` bits of each sample of a frame, and fills the others with its sign.
void ClearUnusedBits(char* frame, const PixelDescription& pixels, unsigned bitsCount);

// Of the samples taken as unsigned.
uint32_t GetLargestSample(const char* frame, const PixelDescription& pixels);

// Sets each sample of a frame that lies beyond the range of Bits Stored, as its sign has it, to the
// nearest value within it.
void ClampToBitsStored(char* frame, const PixelDescription& pixels);

// How far ClampToBitsStored() would move the farthest sample; 0 if all are within.
uint64_t MeasureOvershoot(const char* frame, const PixelDescription& pixels);

// The frame starts with samples of `narrowSize` bytes; each gets its full size, by leading zeros.
void WidenSamples(char* frame, const PixelDescription& pixels, size_t narrowSize);

void InterleavePlanes(char* frame, std::string_view planes, const PixelDescription& pixels);

// From Y Y Cb Cr for two pixels to Y Cb Cr for each.
void RepeatChrominance(char* frame, std::string_view pairs, const PixelDescription& pixels);

// Writes three channels of the palette's depth for each sample of a frame.
void ApplyPalette(char* target, const char* frame, const PixelDescription& pixels,
                  const Palette& palette);

// Writes to `plane`, one byte for each pixel, the `byte`th byte (from the least significant) of the
// sample `channel`.
void CopyBytePlane(char* plane, const char* frame, const PixelDescription& pixels, size_t channel,
                   size_t byte);

// A trailing part of a word is left as it is.
void ReverseWords(char* bytes, size_t size, size_t wordSize);
}  // namespace TessarkPlugins
