#include "Sources/SystemToolbox.h"
#include "Tests/Support/ScopedSignalHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

// The linker sends this program's calls of signal() here, which is the only way to have a signal
// arrive at the very moment its handler is installed.
static int raiseOnInstalling = 0;

extern "C" sighandler_t __real_signal(int signal, sighandler_t handler);

extern "C" sighandler_t __wrap_signal(int signal, sighandler_t handler)
{
  const sighandler_t previous = __real_signal(signal, handler);
  if (signal == raiseOnInstalling)
  {
    raiseOnInstalling = 0;
    std::raise(signal);
  }
  return previous;
}

namespace Tessark
{
namespace
{
bool HasDefaultEffect(int signal)
{
  struct sigaction action;
  sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_DFL;
}

// Acts on another thread, as soon as the barrier handles the signal.
template <typename Action>
std::thread OnceHandled(int signal, Action action)
{
  return std::thread(
      [=]
      {
        while (HasDefaultEffect(signal))
        {
        }
        action();
      });
}

TEST(ServerBarrier, TellsAReloadFromAStopAndRestoresTheDefaults)
{
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
  {
    SCOPED_TRACE(signal);
    const Testing::ScopedSignalHandler restored(signal, SIG_DFL);
    std::thread sender = OnceHandled(signal, [=] { std::raise(signal); });
    EXPECT_EQ(SystemToolbox::ServerBarrier(),
              signal == SIGHUP ? ServerBarrierEvent_Reload : ServerBarrierEvent_Stop);
    sender.join();
    EXPECT_TRUE(HasDefaultEffect(signal));
  }
}

TEST(ServerBarrier, KeepsASignalThatArrivesWhileItStarts)
{
  raiseOnInstalling = SIGHUP;
  const bool stop = true;
  EXPECT_EQ(SystemToolbox::ServerBarrier(stop), ServerBarrierEvent_Reload);
}

TEST(ServerBarrier, StopsWhenItsFlagIsOrBecomesTrue)
{
  const Testing::ScopedSignalHandler restored(SIGHUP, SIG_DFL);
  bool stop = false;
  std::thread stopper =
      OnceHandled(SIGHUP, [&] { __atomic_store_n(&stop, true, __ATOMIC_RELEASE); });
  EXPECT_EQ(SystemToolbox::ServerBarrier(stop), ServerBarrierEvent_Stop);
  EXPECT_TRUE(stop);
  stopper.join();

  EXPECT_EQ(SystemToolbox::ServerBarrier(stop), ServerBarrierEvent_Stop);
}
}  // namespace
}  // namespace Tessark
