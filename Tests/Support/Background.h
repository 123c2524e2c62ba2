#pragma once

#include <chrono>
#include <future>

namespace Tessark::Testing
{
// The future waits for the action when it is destroyed.
template <typename Action>
auto InBackground(Action action)
{
  return std::async(std::launch::async, action);
}

// A slow machine can hide a missing wait from this, but cannot make a sound one fail.
template <typename T>
bool IsBlocked(const std::future<T>& call)
{
  return call.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout;
}
}  // namespace Tessark::Testing
