#pragma once

#include "Tests/Support/ScopedSignalHandler.h"

#include <sys/resource.h>

namespace Tessark::Testing
{
// During its life no file can grow beyond that size, so writes fail part-way as on a full disk.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &previous_);
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }

  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &previous_); }

private:
  const ScopedSignalHandler ignored_{SIGXFSZ, SIG_IGN};
  rlimit previous_;
};
}  // namespace Tessark::Testing
