#pragma once

#include "Sources/Logging.h"

#include <cstdlib>

namespace Tessark::Fuzzing
{
// Reports the current input as a finding when the condition is false.
inline void Require(bool condition)
{
  if (!condition)
  {
    std::abort();
  }
}

// Refused inputs are logged, which would drown the fuzzer's own output.
inline void SilenceLog()
{
  static Logging::NullStream nowhere;
  Logging::SetErrorWarnInfoLoggingStreams(nowhere, nowhere, nowhere);
}
}  // namespace Tessark::Fuzzing
