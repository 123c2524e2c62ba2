#pragma once

#include "Sources/DataSource/DataSourceAnswer.h"
#include "Sources/DataSource/DataSourceMemoryBudget.h"
#include "Sources/DataSource/DataSourceRequest.h"
#include "Sources/DataSource/IDataSource.h"
#include "Sources/MultiThreading/IExecutorService.h"
#include "Sources/MultiThreading/Mutex.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tessark
{
// Loads values through a data source on an executor, with an optional cache, and within a memory
// budget that counts the loads under way and the answer items not yet destroyed.
//
// A worker whose value does not fit waits until the consumer destroys items or drops the answer.
// The following therefore wait for ever:
// - on a SequentialExecutorService, a request that exceeds the budget, as Submit itself is the
//   worker;
// - a consumer that asks for more, or stops the executor, while its own items fill the budget.
//
// Any thread may submit, but not while another one configures the reader. Configuration applies to
// later submissions only.
class DataSourceReader : private boost::noncopyable
{
public:
  // Where a reader publishes the state of its cache and of its budget. Sizes are in mebibytes.
  class MetricsConfiguration
  {
  public:
    // Publishes nothing.
    MetricsConfiguration() = default;

    // Sets the eight metrics to zero. Raises NullPointer for an empty registry, else
    // ParameterOutOfRange for an empty name.
    MetricsConfiguration(std::shared_ptr<MetricsRegistry> registry,
                         const std::string& cacheSizeMegabytesName,
                         const std::string& cacheCountName, const std::string& cacheHitCountName,
                         const std::string& cacheMissCountName,
                         const std::string& capacityMaxSizeMegabytesName,
                         const std::string& capacityCurrentSizeMegabytesName,
                         const std::string& capacityCountName,
                         const std::string& capacityMaxUsageSinceStartMegabytesName);

    void SetCacheStatistics(SharedObjectCache& cache) const;
    void IncrementCacheHitCount() const;
    void IncrementCacheMissCount() const;

    const Internals::DataSourceMemoryBudget::MetricsConfiguration& GetCapacityMetrics() const
    {
      return capacityMetrics_;
    }

  private:
    std::shared_ptr<MetricsRegistry> metrics_;
    std::string cacheSizeMegabytesName_;
    std::string cacheCountName_;
    std::string cacheHitCountName_;
    std::string cacheMissCountName_;
    Internals::DataSourceMemoryBudget::MetricsConfiguration capacityMetrics_;

    // Keeps a slow worker from publishing older figures over newer ones. Shared by all copies, and
    // taken before the mutexes of the cache and of the registry.
    std::shared_ptr<Mutex> cacheStatisticsMutex_;
  };

  // Takes ownership of the source. Raises NullPointer when either is missing.
  DataSourceReader(std::shared_ptr<IExecutorService> executor, IDataSource* source);

  // All answers and items must be gone, and no load may be under way. Where the reader is the only
  // owner of its executor, dropping that waits for the loads.
  ~DataSourceReader();

  const std::shared_ptr<IExecutorService>& GetExecutorService() const { return executor_; }

  void SetMetricsConfiguration(const MetricsConfiguration& configuration);

  // Replaces the cache by an empty one of that many bytes.
  void CreateCache(uint64_t capacity);

  // The capacity of the cache, or 0 without one.
  size_t GetCacheSize() const;

  // The budget in bytes. At the initial 0, only one non-empty value exists at a time.
  void SetCapacity(uint64_t maximumMemory);
  uint64_t GetCapacity() const;

  void GetStatistics(uint64_t& maximumMemory, uint64_t& currentMemory,
                     unsigned int& countReservations) const;

  // Takes ownership, and raises NullPointer for null. The answer gets one item for each identifier.
  // A failed load gives an error item, as does, with CanceledJob, a load that the executor drops.
  // Dropping the answer cancels the loads that have not begun.
  std::shared_ptr<DataSourceAnswer> Submit(DataSourceRequest* request);

  // Submits one identifier, of which it takes ownership, and waits. The caller owns the item.
  DataSourceAnswer::Item* ReadSingle(IDataIdentifier* identifier);

  // Takes ownership, and raises NullPointer for null. Without a cache, the value is destroyed.
  void StoreIntoCache(const std::string& key, IDynamicObject* value);

private:
  class DataSourceRunnable;

  std::shared_ptr<IExecutorService> executor_;
  std::unique_ptr<IDataSource> source_;
  std::shared_ptr<SharedObjectCache> cache_;  // May be empty.
  std::shared_ptr<Internals::DataSourceMemoryBudget> budget_;
  MetricsConfiguration metricsConfiguration_;
};
}  // namespace Tessark
