#pragma once

#include <chrono>
#include <functional>

namespace Tessark
{
using WallTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// A source of UTC time. Successive readings may go backwards, as when the clock is corrected.
using WallClock = std::function<WallTime()>;

inline WallTime ReadSystemClock()
{
  return std::chrono::time_point_cast<WallTime::duration>(std::chrono::system_clock::now());
}
}  // namespace Tessark
