/*
 * Tests the timer against a clock that the test moves by hand, then once against the real one, and
 * tests the two loggers that report a duration when their scope ends. The loggers are checked
 * through captured log text, where only the number of microseconds is left open.
 */
#include "Sources/ElapsedTimer.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>

#include <thread>

namespace Tessark
{
namespace
{
using namespace std::chrono_literals;
using testing::MatchesRegex;

TEST(ElapsedTimer, MeasuresFromItsLastStartAndNeverBelowZero)
{
  WallTime now(1000h);
  // The lambda captures by reference, so each change to "now" below is what the timer reads next.
  ElapsedTimer timer([&] { return now; });

  now += 2999us;
  EXPECT_EQ(timer.GetElapsedNanoseconds(), 2999000u);
  EXPECT_EQ(timer.GetElapsedMicroseconds(), 2999u);
  // Durations are truncated, not rounded: 2999 us is 2 ms.
  EXPECT_EQ(timer.GetElapsedMilliseconds(), 2u);

  timer.Restart();
  now += 2s;
  EXPECT_EQ(timer.GetHumanElapsedDuration(), "2.00s");
  // The speed is in bits: 1000 bytes are 8000 bits, and over 2 s that makes 4000 per second.
  EXPECT_EQ(timer.GetHumanTransferSpeed(false, 1000), "4.00kbps");
  EXPECT_EQ(timer.GetHumanTransferSpeed(true, 1000), "1000 bytes in 2.00s = 4.00kbps");

  // A clock that is set back must not wrap the unsigned result to a huge number.
  now -= 1h;
  EXPECT_EQ(timer.GetElapsedNanoseconds(), 0u);
}

TEST(ElapsedTimer, FollowsTheSystemClockByDefault)
{
  const ElapsedTimer timer;
  std::this_thread::sleep_for(5ms);
  // One millisecond of slack below the sleep.
  EXPECT_GE(timer.GetElapsedMilliseconds(), 4u);
}

TEST(DebugElapsedTimeLogger, WarnsOnceWhetherStoppedOrNot)
{
  const Testing::CapturedLog log;
  // Both objects are temporaries that die at the end of their statement. The first has already
  // logged, so its destructor must stay silent; the second logs from its destructor.
  DebugElapsedTimeLogger("stopped").StopAndLog();
  DebugElapsedTimeLogger("running").Restart();
  // The pattern has to match the whole text, so a third line would fail it.
  EXPECT_THAT(log.GetText(), MatchesRegex("W[^\n]*] ELAPSED TIMER: stopped \\([0-9]+ us\\)\n"
                                          "W[^\n]*] ELAPSED TIMER: running \\([0-9]+ us\\)\n"));
}

TEST(ApiElapsedTimeLogger, LogsBothEndsOfItsScopeInTheHttpCategory)
{
  const Testing::CapturedLog log;
  Logging::SetCategoryEnabled(Logging::LogLevel_INFO, Logging::LogCategory_HTTP, true);
  {
    const ApiElapsedTimeLogger logger("GET /tools");
  }
  Logging::EnableInfoLevel(false);
  EXPECT_THAT(log.GetText(), MatchesRegex("I[^\n]* GET /tools\n"
                                          "I[^\n]* GET /tools \\(elapsed: [0-9]+ us\\)\n"));
}
}  // namespace
}  // namespace Tessark
