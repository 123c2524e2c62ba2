/*
 * Gives the cache tests an object that records its own destruction, so that the order of evictions
 * can be read as a string, and a driver that runs one step on four threads at once.
 */
#pragma once

#include "Sources/Cache/ICacheable.h"
#include "Sources/IDynamicObject.h"
#include "Tests/Support/Background.h"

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
  // The string is held by reference and written in the destructor, so it must outlive the object
  // and a cache that owns it.
  Tracked(std::string& destroyed, char name, size_t size = 0) :
    destroyed_(destroyed), name_(name), size_(size)
  {
  }

  ~Tracked() override { destroyed_ += name_; }

  size_t GetMemoryUsage() const override { return size_; }
  void Resize(size_t size) { size_ = size; }

  template <typename Base>
  static char GetName(const Base& object)
  {
    return dynamic_cast<const Tracked&>(object).name_;
  }

private:
  std::string& destroyed_;
  const char name_;
  size_t size_;
};

// Calls step(0) to step(499) on each of four threads.
inline void Hammer(const std::function<void(int)>& step)
{
  std::vector<std::future<void>> threads(4);
  for (std::future<void>& thread : threads)
  {
    thread = InBackground(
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
    // Waiting here keeps `step`, captured by reference, alive until the thread is done with it.
    thread.get();
  }
}
}  // namespace Tessark::Testing
