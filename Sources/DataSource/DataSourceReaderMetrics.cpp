/*
 * Publishes the cache figures of a reader to a metrics registry and sets up the budget's own
 * metrics configuration next to them. Construction checks the names and writes zeros; after that,
 * workers raise the hit and miss counts and refresh the cache size and count through copies of the
 * object. Without a registry the three publishing methods do nothing.
 */
#include "Sources/Cache/SharedObjectCache.h"
#include "Sources/DataSource/DataSourceReader.h"
#include "Sources/DataSource/Internals/DataSourceMetrics.h"
#include "Sources/MetricsRegistry.h"
#include "Sources/TakeOwnership.h"

namespace Tessark
{
DataSourceReader::MetricsConfiguration::MetricsConfiguration(
    std::shared_ptr<MetricsRegistry> registry, const std::string& cacheSizeMegabytesName,
    const std::string& cacheCountName, const std::string& cacheHitCountName,
    const std::string& cacheMissCountName, const std::string& capacityMaxSizeMegabytesName,
    const std::string& capacityCurrentSizeMegabytesName, const std::string& capacityCountName,
    const std::string& capacityMaxUsageSinceStartMegabytesName) :
  metrics_(RequireNonNull(std::move(registry))),
  cacheSizeMegabytesName_(cacheSizeMegabytesName),
  cacheCountName_(cacheCountName),
  cacheHitCountName_(cacheHitCountName),
  cacheMissCountName_(cacheMissCountName),
  cacheStatisticsMutex_(std::make_shared<Mutex>())
{
  // All eight names are checked before the first metric is created.
  Internals::CheckMetricNames(
      {cacheSizeMegabytesName_, cacheCountName_, cacheHitCountName_, cacheMissCountName_});
  // This constructor checks its four names before it writes its zeros, so a bad name here leaves
  // the cache metrics below unwritten too.
  capacityMetrics_ = Internals::DataSourceMemoryBudget::MetricsConfiguration(
      metrics_, capacityMaxSizeMegabytesName, capacityCurrentSizeMegabytesName, capacityCountName,
      capacityMaxUsageSinceStartMegabytesName);

  metrics_->SetFloatValue(cacheSizeMegabytesName_, 0);
  metrics_->SetIntegerValue(cacheCountName_, 0);
  metrics_->SetIntegerValue(cacheHitCountName_, 0);
  metrics_->SetIntegerValue(cacheMissCountName_, 0);
}

void DataSourceReader::MetricsConfiguration::SetCacheStatistics(SharedObjectCache& cache) const
{
  // A default-constructed object has no mutex either, so this test also protects the lock below.
  if (metrics_)
  {
    // Covers both the reading and the publishing. Otherwise a worker could read a count of 5,
    // another could read and publish 6, and the first would then put back 5.
    Mutex::ScopedLock lock(*cacheStatisticsMutex_);
    size_t count = 0;
    size_t size = 0;
    cache.GetStatistics(count, size);
    metrics_->SetFloatValue(cacheSizeMegabytesName_, Internals::ToMebibytes(size));
    metrics_->SetIntegerValue(cacheCountName_, static_cast<int64_t>(count));
  }
}

void DataSourceReader::MetricsConfiguration::IncrementCacheHitCount() const
{
  if (metrics_)
  {
    // The registry adds the 1 itself, so no old value is read here that another worker could
    // change meanwhile.
    metrics_->IncrementIntegerValue(cacheHitCountName_, 1);
  }
}

void DataSourceReader::MetricsConfiguration::IncrementCacheMissCount() const
{
  if (metrics_)
  {
    metrics_->IncrementIntegerValue(cacheMissCountName_, 1);
  }
}
}  // namespace Tessark
