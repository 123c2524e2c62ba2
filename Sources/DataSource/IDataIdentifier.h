#pragma once

#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <string>

namespace Tessark
{
// Names one value for a data source to load. Used by one thread at a time.
class IDataIdentifier : private boost::noncopyable
{
public:
  virtual ~IDataIdentifier() = default;

  // False when the value must not be cached.
  virtual bool GetCacheKey(std::string& key) const = 0;

  // In bytes. False when the size cannot be told before the load.
  virtual bool EstimateValueSize(size_t& size) const = 0;

  // User data is any object that the caller wants back with the result. The caller owns what
  // ReleaseUserData returns.
  virtual bool HasUserData() const = 0;
  virtual const IDynamicObject& GetUserData() const = 0;
  virtual IDynamicObject* ReleaseUserData() = 0;
};
}  // namespace Tessark
