#pragma once

#include <boost/noncopyable.hpp>

namespace Tessark
{
// A unit of work without a result.
class IRunnable : private boost::noncopyable
{
public:
  virtual ~IRunnable() = default;

  virtual void Run() = 0;
};
}  // namespace Tessark
