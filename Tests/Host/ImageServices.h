#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/Ledger.h"
#include "Tests/Host/Picture.h"
#include "Tests/Host/ServiceTable.h"

#include <cstdint>
#include <string>

namespace Tessark::Testing
{
// The services that create, describe, compress and free images. The host has no codec: a
// "compressed" image is the line "<Png or Jpeg> <quality> <pixel format> <width> <height>",
// followed by its rows.
void ServeImages(ServiceTable& services, Ledger& ledger, uint32_t rowPadding);

// A handle for the plugin, to a copy of the picture.
TessarkPluginImage* NewImage(Ledger& ledger, const Picture& picture);

Picture CopyImage(Ledger& ledger, const TessarkPluginImage* handle);

// Takes the handle back, and notes a problem if anything but its pixels was written to.
Picture TakeImage(Ledger& ledger, const TessarkPluginImage* handle);

std::string Compress(const _TessarkPluginCompressImage& image);
}  // namespace Tessark::Testing
