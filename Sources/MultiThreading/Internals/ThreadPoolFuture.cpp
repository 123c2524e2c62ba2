#include "Sources/MultiThreading/Internals/ThreadPoolFuture.h"

#include "Sources/TakeOwnership.h"

namespace Tessark::Internals
{
ThreadPoolFuture::ThreadPoolFuture(std::shared_ptr<FutureState> state) :
  state_(RequireNonNull(std::move(state)))
{
}

ThreadPoolFuture::~ThreadPoolFuture()
{
  state_->Cancel();
}

IDynamicObject* ThreadPoolFuture::ReleaseResult()
{
  return state_->ReleaseResult();
}
}  // namespace Tessark::Internals
