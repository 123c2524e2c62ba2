#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>

namespace Tessark
{
class ICacheable : private boost::noncopyable
{
public:
  virtual ~ICacheable() = default;

  // In bytes. A cache asks once, when the object enters it.
  virtual size_t GetMemoryUsage() const = 0;
};
}  // namespace Tessark
