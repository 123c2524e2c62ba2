#pragma once

#include "Plugin/Check/CheckedImage.h"

// The sound images that cannot be done right, all in one place. Each function rejects them with the
// reason, as in Require.h.
namespace TessarkPlugins
{
void RequireDecodable(const CheckedImage& image);

// Also of the syntaxes that this plugin does not take.
bool IsKnownToGdcm(std::string_view uid);

// For an image that is decodable. `dataSet` is the one that holds it.
void RequireEncodable(const CheckedImage& image, const DataSet& dataSet, const Syntax& target);

// Whether the bits above Bits Stored mean nothing to this codec, and so survive it.
constexpr bool KeepsUnusedBits(Codec codec)
{
  return codec == Codec::Native || codec == Codec::Rle;
}
}  // namespace TessarkPlugins
