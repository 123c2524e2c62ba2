#pragma once

#include <cstddef>
#include <string>

namespace TessarkPlugins
{
// Its bytes must not be read: they are left unwritten, so that they take no real memory.
std::string MakeHugeString(size_t size);
}  // namespace TessarkPlugins
