/*
 * Makes a string of a given size, left unwritten where the standard library allows that and
 * zero-filled elsewhere.
 */
#include "Tests/Plugins/HugeString.h"

namespace TessarkPlugins
{
std::string MakeHugeString(size_t size)
{
  std::string text;
#ifdef __cpp_lib_string_resize_and_overwrite
  text.resize_and_overwrite(size, [size](char*, size_t) { return size; });
#else
  text.resize(size);
#endif
  return text;
}
}  // namespace TessarkPlugins
