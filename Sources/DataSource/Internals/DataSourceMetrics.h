/*
 * Converts byte counts to mebibytes, with the rounding of a float, and rejects a list of metric
 * names as soon as it meets an empty one.
 */
#pragma once

#include "Sources/TessarkException.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Tessark::Internals
{
inline float ToMebibytes(uint64_t bytes)
{
  return static_cast<float>(bytes) / (1024.0f * 1024.0f);
}

// Raises ParameterOutOfRange when a name is empty.
inline void CheckMetricNames(std::initializer_list<std::string_view> names)
{
  for (const std::string_view name : names)
  {
    if (name.empty())
    {
      throw TessarkException(ErrorCode_ParameterOutOfRange);
    }
  }
}
}  // namespace Tessark::Internals
