#pragma once

#include "Sources/Cache/ICacheable.h"
#include "Sources/IDynamicObject.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace Tessark::Testing
{
// Fits any cache. Appends its one-letter name to `destroyed` at its end.
class Tracked : public IDynamicObject, public ICacheable
{
public:
  Tracked(std::string& destroyed, char name, std::size_t size = 0) :
    destroyed_(destroyed), name_(name), size_(size)
  {
  }

  ~Tracked() override { destroyed_ += name_; }

  std::size_t GetMemoryUsage() const override { return size_; }
  void Resize(std::size_t size) { size_ = size; }

  template <typename Base>
  static char GetName(const Base& object)
  {
    return dynamic_cast<const Tracked&>(object).name_;
  }

private:
  std::string& destroyed_;
  const char name_;
  std::size_t size_;
};

// A slow machine can hide a missing wait from this, but cannot make a sound one fail.
template <typename T>
bool IsWaiting(const std::future<T>& call)
{
  return call.wait_for(std::chrono::milliseconds(30)) == std::future_status::timeout;
}

// Calls step(0) to step(499) on each of four threads.
inline void Hammer(const std::function<void(int)>& step)
{
  std::vector<std::future<void>> threads(4);
  for (std::future<void>& thread : threads)
  {
    thread = std::async(std::launch::async,
                        [&]
                        {
                          for (int i = 0; i < 500; i++)
                          {
                            step(i);
                          }
                        });
  }
  for (std::future<void>& thread : threads)
  {
    thread.get();
  }
}
}  // namespace Tessark::Testing
