#pragma once

#include <boost/noncopyable.hpp>

namespace Tessark
{
// The base of every object that a queue, a cache or a future owns without knowing its type.
class IDynamicObject : private boost::noncopyable
{
public:
  virtual ~IDynamicObject() = default;
};
}  // namespace Tessark
