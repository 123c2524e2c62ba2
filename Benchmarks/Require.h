#pragma once

#include <stdexcept>

namespace Tessark::Benchmarks
{
// Work that fails is fast, and must not pass for a good figure.
inline void Require(bool condition, const char* complaint)
{
  if (!condition)
  {
    throw std::runtime_error(complaint);
  }
}
}  // namespace Tessark::Benchmarks
