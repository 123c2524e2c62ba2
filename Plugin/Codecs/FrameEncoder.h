#pragma once

#include "Plugin/Check/PixelDescription.h"
#include "Plugin/Check/Syntax.h"
#include "Plugin/Codecs/GdcmValues.h"

#include <gdcmFragment.h>

namespace TessarkPlugins
{
// The label for what EncodeFrame() makes of pixels of the given interpretation.
Photometric GetEncodedPhotometric(Photometric photometric, const Syntax& target);

// Compresses an interleaved frame, which it may alter. The image must have passed
// RequireEncodable(). Rejects what the encoder fails on, as in Require.h.
gdcm::Fragment EncodeFrame(GdcmBuffer& frame, const PixelDescription& pixels, const Syntax& target);
}  // namespace TessarkPlugins
