#pragma once

#include "Sources/WallClock.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <string>

namespace Tessark
{
// The time since construction or the last Restart(), to the microsecond. It reads 0 while the clock
// is set back to before the start.
class ElapsedTimer : private boost::noncopyable
{
public:
  explicit ElapsedTimer(WallClock clock = ReadSystemClock);

  void Restart();

  uint64_t GetElapsedNanoseconds() const;
  uint64_t GetElapsedMicroseconds() const;
  uint64_t GetElapsedMilliseconds() const;

  std::string GetHumanElapsedDuration() const;
  std::string GetHumanTransferSpeed(bool full, uint64_t sizeInBytes) const;

private:
  WallClock clock_;
  WallTime start_;
};

// Logs the duration of a scope at WARNING when it ends, unless StopAndLog() already did.
class DebugElapsedTimeLogger : private boost::noncopyable
{
public:
  explicit DebugElapsedTimeLogger(const std::string& message);
  ~DebugElapsedTimeLogger();

  void Restart();
  void StopAndLog();

private:
  ElapsedTimer timer_;
  std::string message_;
  bool logged_ = false;
};

// Logs the message when a scope starts, and again with the duration when it ends, both at INFO in
// the HTTP category.
class ApiElapsedTimeLogger : private boost::noncopyable
{
public:
  explicit ApiElapsedTimeLogger(const std::string& message);
  ~ApiElapsedTimeLogger();

private:
  ElapsedTimer timer_;
  std::string message_;
};
}  // namespace Tessark
