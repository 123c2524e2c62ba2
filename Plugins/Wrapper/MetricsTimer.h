#pragma once

#include "Sources/ElapsedTimer.h"
#include "Sources/WallClock.h"

#include <boost/noncopyable.hpp>

#include <string>

namespace TessarkPlugins
{
// When destroyed, tells the host how many whole milliseconds it has lived.
class MetricsTimer : private boost::noncopyable
{
public:
  explicit MetricsTimer(const char* name, Tessark::WallClock clock = Tessark::ReadSystemClock);
  ~MetricsTimer();

private:
  std::string name_;
  Tessark::ElapsedTimer start_;
};
}  // namespace TessarkPlugins
