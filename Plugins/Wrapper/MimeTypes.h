#pragma once

#include <string>

namespace TessarkPlugins
{
// The host keeps the text. "application/octet-stream" when it cannot tell.
const char* AutodetectMimeType(const std::string& path);
}  // namespace TessarkPlugins
