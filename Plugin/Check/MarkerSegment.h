#pragma once

#include "Plugin/Check/Require.h"
#include "Sources/DicomFormat/ByteCursor.h"

namespace TessarkPlugins
{
// Reads what follows a marker in JPEG, JPEG-LS and JPEG 2000 alike: a length that counts itself,
// then the parameters, to which the result is confined.
inline Tessark::ByteCursor ReadMarkerSegment(Tessark::ByteCursor& stream)
{
  const uint16_t length = stream.ReadUint16();
  Require(length >= sizeof(length) && length - sizeof(length) <= stream.GetRemainingSize(),
          "A marker segment of the compressed stream has an impossible length");
  return stream.ReadBlock(length - sizeof(length));
}
}  // namespace TessarkPlugins
