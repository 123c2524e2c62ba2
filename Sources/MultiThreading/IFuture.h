#pragma once

#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>

namespace Tessark
{
// The pending result of a submitted callable. A result that is never released is destroyed.
class IFuture : private boost::noncopyable
{
public:
  virtual ~IFuture() = default;

  // Waits for the callable, then hands its result to the caller or raises its error.
  virtual IDynamicObject* ReleaseResult() = 0;
};
}  // namespace Tessark
