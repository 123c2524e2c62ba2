#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <cstdint>
#include <string>

namespace Tessark::Testing
{
struct Picture
{
  TessarkPluginPixelFormat format;
  uint32_t width;
  uint32_t height;
  std::string pixels;  // Row after row, without padding.
};
}  // namespace Tessark::Testing
