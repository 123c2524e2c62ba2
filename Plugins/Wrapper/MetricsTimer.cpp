/*
 * Measures the lifetime of an object and sends it to the host as a timer metric when the object
 * goes away.
 */
#include "Plugins/Wrapper/MetricsTimer.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"

#include <utility>

namespace TessarkPlugins
{
MetricsTimer::MetricsTimer(const char* name, Tessark::WallClock clock) :
  name_(name), start_(std::move(clock))
{
}

MetricsTimer::~MetricsTimer()
{
  // An exception that leaves a destructor ends the process.
  RunGuarded(
      [this]
      {
        const _TessarkPluginSetMetricsValue record{
            name_.c_str(), static_cast<float>(start_.GetElapsedMilliseconds()),
            TessarkPluginMetricsType_Timer};
        InvokeService(_TessarkPluginService_SetMetricsValue, &record);
      });
}
}  // namespace TessarkPlugins
