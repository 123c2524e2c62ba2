#pragma once

#include "Plugin/Check/CheckedImage.h"

#include <gdcmDataSet.h>

namespace TessarkPlugins
{
// In the two plain little-endian syntaxes, YBR_FULL pixels are answered as RGB.
bool IsYbrToRgbConversionNeeded(Photometric photometric, const Syntax& syntax);

// Gives `target` the image in the given syntax, and updates the attributes that describe its
// encoding. `source` holds the image. Rejects what cannot be done right, as in Require.h; raises
// NotImplemented for YBR_FULL pixels that must become RGB and are not 8-bit.
void WritePixelData(gdcm::DataSet& target, const CheckedImage& image, const DataSet& source,
                    const Syntax& syntax);
}  // namespace TessarkPlugins
