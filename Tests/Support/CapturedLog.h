#pragma once

#include "Sources/Logging.h"

#include <boost/noncopyable.hpp>

#include <sstream>
#include <string>

namespace Tessark::Testing
{
// Collects the local log lines written during its life.
class CapturedLog : private boost::noncopyable
{
public:
  CapturedLog() { Logging::SetErrorWarnInfoLoggingStreams(lines_, lines_, lines_); }

  ~CapturedLog()
  {
    Logging::Finalize();
    Logging::Initialize();
  }

  // No other thread may be logging meanwhile.
  std::string GetText() const { return lines_.str(); }

private:
  std::ostringstream lines_;
};
}  // namespace Tessark::Testing
