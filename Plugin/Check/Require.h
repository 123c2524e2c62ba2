#pragma once

#include "Sources/TessarkException.h"

#include <string>

namespace TessarkPlugins
{
// A broken rule raises BadFileFormat, as ByteCursor does, without logging. The fault is meant for
// the host's log: it may name tags and sizes, but never quotes a value of the file.
[[noreturn]] inline void Reject(const std::string& fault)
{
  throw Tessark::TessarkException(Tessark::ErrorCode_BadFileFormat, fault, false);
}

inline void Require(bool rule, const char* fault)
{
  if (!rule)
  {
    Reject(fault);
  }
}
}  // namespace TessarkPlugins
