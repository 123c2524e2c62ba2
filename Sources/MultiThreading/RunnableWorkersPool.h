#pragma once

#include "Sources/MultiThreading/IRunnableBySteps.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace Tessark
{
class MetricsRegistry;

// Lets many long jobs share a few threads: after each step, a job goes behind those that wait. The
// steps of one job never overlap, but may run on different threads. A job is destroyed when it is
// finished or when a step raises, which is logged.
class RunnableWorkersPool : private boost::noncopyable
{
public:
  // Starts the workers, called "<baseThreadName>0", "<baseThreadName>1" and so on, with the base
  // shortened as far as needed. Without workers, no job ever runs.
  RunnableWorkersPool(size_t countWorkers, const std::string& baseThreadName);

  // Also publishes the lowest number of idle workers over 10 seconds. The name must be new to the
  // registry, and the registry must outlive the pool.
  RunnableWorkersPool(size_t countWorkers, const std::string& baseThreadName,
                      MetricsRegistry& registry, const std::string& availableWorkersMetricsName);

  // Waits for the steps under way and destroys the unfinished jobs. Not from inside a step.
  ~RunnableWorkersPool();

  // Takes ownership. From any thread, also from inside a step. Raises NullPointer for null, and
  // BadSequenceOfCalls once the destruction of the pool has begun.
  void Add(IRunnableBySteps* runnable);

private:
  class PImpl;

  const std::unique_ptr<PImpl> pimpl_;
};
}  // namespace Tessark
