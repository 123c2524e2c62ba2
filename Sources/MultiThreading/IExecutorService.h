#pragma once

#include "Sources/MultiThreading/ICallable.h"
#include "Sources/MultiThreading/IFuture.h"
#include "Sources/MultiThreading/IRunnable.h"

#include <boost/noncopyable.hpp>

namespace Tessark
{
// Runs the work that it is given. Submit takes ownership even when it raises, and destroys the work
// once that has run, been cancelled or been refused. Null work raises NullPointer.
class IExecutorService : private boost::noncopyable
{
public:
  virtual ~IExecutorService() = default;

  // The caller owns the future.
  virtual IFuture* Submit(ICallable* callable) = 0;

  virtual void Submit(IRunnable* runnable) = 0;

  // Each executor says what becomes of the work that it has not done yet.
  virtual void Stop() = 0;
};
}  // namespace Tessark
