#pragma once

#include "Sources/TessarkException.h"

#include <cstddef>
#include <string_view>

namespace Tessark
{
// The bytes of a caller's pointer and size. Raises NullPointer for null data, unless the size is 0.
inline std::string_view ViewBytes(const void* data, std::size_t size)
{
  if (size == 0)
  {
    return "";
  }
  if (data == nullptr)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }
  return {static_cast<const char*>(data), size};
}
}  // namespace Tessark
