#include "Sources/MultiThreading/Internals/WorkerName.h"

#include "Sources/Logging.h"

#include <algorithm>

namespace Tessark::Internals
{
std::string FormatWorkerName(const std::string& base, const std::string& separator, size_t index,
                             size_t count)
{
  using Logging::MAX_THREAD_NAME_LENGTH;

  const size_t longestSuffix = separator.size() + std::to_string(count - 1).size();
  const size_t room = MAX_THREAD_NAME_LENGTH - std::min(longestSuffix, MAX_THREAD_NAME_LENGTH);
  return base.substr(0, room) + separator + std::to_string(index);
}

ScopedWorkerName::ScopedWorkerName(const std::string& name)
{
  Logging::SetCurrentThreadName(name);
}

ScopedWorkerName::~ScopedWorkerName()
{
  Logging::ClearCurrentThreadName();
}
}  // namespace Tessark::Internals
