#include "Sources/SystemToolbox.h"

#include <atomic>
#include <csignal>

namespace Tessark
{
namespace
{
constexpr uint64_t POLLING_PERIOD_MICROSECONDS = 100000;

// Atomic, because the handler may run on any thread.
std::atomic<bool> finish_;
std::atomic<ServerBarrierEvent> barrierEvent_;

void SignalHandler(int signal)
{
  if (signal == SIGHUP)
  {
    barrierEvent_ = ServerBarrierEvent_Reload;
  }
  finish_ = true;
}

void SetSignalHandlers(void (*handler)(int))
{
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP})
  {
    std::signal(signal, handler);
  }
}

ServerBarrierEvent ServerBarrierInternal(const bool& stopFlag)
{
  // Reset first, or a signal that arrives as soon as it can be handled would be forgotten.
  finish_ = false;
  barrierEvent_ = ServerBarrierEvent_Stop;
  SetSignalHandlers(SignalHandler);

  // The flag is a plain bool that another thread sets.
  while (!finish_ && !__atomic_load_n(&stopFlag, __ATOMIC_ACQUIRE))
  {
    SystemToolbox::USleep(POLLING_PERIOD_MICROSECONDS);
  }

  SetSignalHandlers(SIG_DFL);
  return barrierEvent_;
}
}  // namespace

ServerBarrierEvent SystemToolbox::ServerBarrier()
{
  return ServerBarrierInternal(false);
}

ServerBarrierEvent SystemToolbox::ServerBarrier(const bool& stopFlag)
{
  return ServerBarrierInternal(stopFlag);
}
}  // namespace Tessark
