/*
 * Measures time as the difference between two readings of a replaceable clock, and logs it for
 * scopes. Every other unit and both human-readable texts derive from GetElapsedMicroseconds(), so
 * its clamp to zero covers them all. The loggers start their timer on construction and report from
 * their destructors.
 */
#include "Sources/ElapsedTimer.h"

#include "Sources/Logging.h"
#include "Sources/Toolbox.h"

#include <utility>

namespace Tessark
{
// The first reading goes through the member, since the parameter has been moved from; this relies
// on clock_ being declared before start_.
ElapsedTimer::ElapsedTimer(WallClock clock) : clock_(std::move(clock)), start_(clock_()) {}

void ElapsedTimer::Restart()
{
  start_ = clock_();
}

uint64_t ElapsedTimer::GetElapsedNanoseconds() const
{
  return GetElapsedMicroseconds() * 1000;
}

uint64_t ElapsedTimer::GetElapsedMicroseconds() const
{
  const std::chrono::microseconds elapsed = clock_() - start_;
  // Without the test, a clock set back by 1 us would turn -1 into 18446744073709551615 in the
  // unsigned result.
  return elapsed.count() < 0 ? 0 : static_cast<uint64_t>(elapsed.count());
}

uint64_t ElapsedTimer::GetElapsedMilliseconds() const
{
  // Rounds down: 1999 us gives 1 ms.
  return GetElapsedMicroseconds() / 1000;
}

std::string ElapsedTimer::GetHumanElapsedDuration() const
{
  return Toolbox::GetHumanDuration(GetElapsedNanoseconds());
}

std::string ElapsedTimer::GetHumanTransferSpeed(bool full, uint64_t sizeInBytes) const
{
  return Toolbox::GetHumanTransferSpeed(full, sizeInBytes, GetElapsedNanoseconds());
}

DebugElapsedTimeLogger::DebugElapsedTimeLogger(const std::string& message) : message_(message) {}

DebugElapsedTimeLogger::~DebugElapsedTimeLogger()
{
  if (!logged_)
  {
    StopAndLog();
  }
}

void DebugElapsedTimeLogger::Restart()
{
  timer_.Restart();
}

void DebugElapsedTimeLogger::StopAndLog()
{
  LOG(WARNING) << "ELAPSED TIMER: " << message_ << " (" << timer_.GetElapsedMicroseconds()
               << " us)";
  // Silences the destructor only: a further explicit call logs again, and Restart() does not clear
  // the flag.
  logged_ = true;
}

ApiElapsedTimeLogger::ApiElapsedTimeLogger(const std::string& message) : message_(message)
{
  CLOG(INFO, HTTP) << message_;
}

ApiElapsedTimeLogger::~ApiElapsedTimeLogger()
{
  CLOG(INFO, HTTP) << message_ << " (elapsed: " << timer_.GetElapsedMicroseconds() << " us)";
}
}  // namespace Tessark
