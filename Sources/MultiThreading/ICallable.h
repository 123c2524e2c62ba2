#pragma once

#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>

namespace Tessark
{
// A unit of work with a result.
class ICallable : private boost::noncopyable
{
public:
  virtual ~ICallable() = default;

  // The caller owns the result. Executors report a null one as NullPointer.
  virtual IDynamicObject* Call() = 0;
};
}  // namespace Tessark
