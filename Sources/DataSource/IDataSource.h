#pragma once

#include "Sources/DataSource/IDataIdentifier.h"
#include "Sources/IDynamicObject.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <memory>

namespace Tessark
{
class SharedObjectCache;

// Loads values for a DataSourceReader, which calls it from several threads at once.
class IDataSource : private boost::noncopyable
{
public:
  virtual ~IDataSource() = default;

  // The caller owns the value; null counts as a failure. The reader itself caches the value under
  // the identifier's key: `cache`, which may be empty, is for related values.
  virtual IDynamicObject* Load(const IDataIdentifier& identifier,
                               const std::shared_ptr<SharedObjectCache>& cache) = 0;

  // The bytes that a loaded value counts for in the cache and in the memory budget.
  virtual size_t GetValueSize(const IDynamicObject& value) const = 0;
};
}  // namespace Tessark
