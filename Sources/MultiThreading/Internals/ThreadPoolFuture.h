#pragma once

#include "Sources/MultiThreading/IFuture.h"
#include "Sources/MultiThreading/Internals/FutureState.h"

#include <memory>

namespace Tessark::Internals
{
// The submitter's end of a FutureState, which it cancels when it is destroyed.
class ThreadPoolFuture : public IFuture
{
public:
  // Raises NullPointer for an empty state.
  explicit ThreadPoolFuture(std::shared_ptr<FutureState> state);
  ~ThreadPoolFuture() override;

  IDynamicObject* ReleaseResult() override;

private:
  const std::shared_ptr<FutureState> state_;
};
}  // namespace Tessark::Internals
