#include "Sources/Cache/MemoryCache.h"

#include "Sources/Logging.h"
#include "Sources/TakeOwnership.h"

#include <utility>

namespace Tessark::Deprecated
{
MemoryCache::MemoryCache(ICachePageProvider& provider, size_t cacheSize) :
  provider_(provider), cacheSize_(cacheSize)
{
}

MemoryCache::~MemoryCache()
{
  while (!index_.IsEmpty())
  {
    index_.RemoveOldest();
  }
}

IDynamicObject& MemoryCache::Access(const std::string& id)
{
  if (const Page* cached = index_.LookupPayload(id))
  {
    LOG(TRACE) << "Reusing a cache page";
    index_.MakeMostRecent(id);
    return **cached;
  }

  if (index_.GetSize() == cacheSize_)
  {
    LOG(TRACE) << "Dropping the oldest cache page";
    index_.RemoveOldest();
  }

  Page page = TakeOwnership(provider_.Provide(id));

  LOG(TRACE) << "Registering new data in a cache page";
  IDynamicObject& content = *page;
  index_.Add(id, std::move(page));
  return content;
}

void MemoryCache::Invalidate(const std::string& id)
{
  if (index_.Contains(id))
  {
    LOG(TRACE) << "Invalidating a cache page";
    index_.Invalidate(id);
  }
}
}  // namespace Tessark::Deprecated
