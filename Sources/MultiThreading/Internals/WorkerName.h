#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <string>

namespace Tessark::Internals
{
// The name of worker `index` out of `count`: base, separator and index. Where the last worker's
// name would be too long for the log engine, all get the same shortened base, and so stay distinct.
std::string FormatWorkerName(const std::string& base, const std::string& separator, size_t index,
                             size_t count);

// Gives the calling thread a name from FormatWorkerName for its lifetime. When a worker of another
// pool already has that name, the thread goes by its identifier.
class ScopedWorkerName : private boost::noncopyable
{
public:
  explicit ScopedWorkerName(const std::string& name);
  ~ScopedWorkerName();
};
}  // namespace Tessark::Internals
