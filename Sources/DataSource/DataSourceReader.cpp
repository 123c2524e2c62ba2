/*
 * Turns a request into one runnable per identifier, whose results meet in a shared answer. A
 * runnable looks in the cache, else reserves the estimated size, loads and stores the value, then
 * swaps the estimate for a reservation of the real size, which goes along with the answer item.
 * Runnables hold the answer by weak pointer only, so a caller that drops it ends their waits and
 * makes them skip their work. They share the cache and the budget, but refer to the source
 * directly, so the reader has to outlive the loads.
 */
#include "Sources/DataSource/DataSourceReader.h"

#include "Sources/Cache/SharedObjectCache.h"
#include "Sources/RunInDestructor.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <cassert>
#include <optional>

namespace Tessark
{
namespace
{
using Budget = Internals::DataSourceMemoryBudget;

// An answer whose end is noticed by the workers that wait for budget on its behalf.
class WatchedAnswer : public DataSourceAnswer
{
public:
  WatchedAnswer(unsigned int finalSize, std::shared_ptr<Budget> budget) :
    DataSourceAnswer(finalSize), budget_(std::move(budget))
  {
  }

  // The weak pointers have already expired when this body runs, so the woken workers see that and
  // give up. It also runs before the base class is destroyed.
  ~WatchedAnswer() { budget_->WakeWaiters(); }

private:
  const std::shared_ptr<Budget> budget_;
};
}  // namespace

// The load of one identifier. It never holds the answer while it waits: the items in a dropped
// answer could be the very ones that fill the budget.
class DataSourceReader::DataSourceRunnable : public IRunnable
{
public:
  // Copies the pointers to the cache and the budget, so a later CreateCache or SetCapacity does
  // not change them under a running load.
  DataSourceRunnable(std::weak_ptr<DataSourceAnswer> answer, const DataSourceReader& reader,
                     std::unique_ptr<IDataIdentifier> id) :
    answer_(std::move(answer)),
    source_(*reader.source_),
    id_(std::move(id)),
    cache_(reader.cache_),
    budget_(reader.budget_),
    metricsConfiguration_(reader.metricsConfiguration_)
  {
  }

  // An executor that stops destroys its queued runnables, and the answer still counts on an item.
  ~DataSourceRunnable() override
  {
    // Does nothing after a delivery, as id_ is then empty.
    RunInDestructor([this] { DeliverError(TessarkException(ErrorCode_CanceledJob)); });
  }

  void Run() override
  {
    if (answer_.expired())
    {
      return;
    }

    try
    {
      if (const boost::shared_ptr<IDynamicObject> value = GetValue())
      {
        DeliverValue(value);
      }
    }
    catch (const TessarkException& e)
    {
      DeliverError(e);
    }
    catch (...)
    {
      DeliverError(
          TessarkException(ErrorCode_InternalError, "Unknown exception in Datasource::Run"));
    }
  }

private:
  // Empty when the answer has been dropped meanwhile.
  boost::shared_ptr<IDynamicObject> GetValue()
  {
    std::string key;
    // GetCacheKey is asked first because it also fills in the key.
    const bool isCacheable = id_->GetCacheKey(key) && cache_;
    if (isCacheable)
    {
      if (boost::shared_ptr<IDynamicObject> cached = cache_->GetCachedValue(key))
      {
        metricsConfiguration_.IncrementCacheHitCount();
        return cached;
      }
      metricsConfiguration_.IncrementCacheMissCount();
    }

    // Lives until GetValue returns, thus through the load and the store, but ends before
    // DeliverValue reserves the real size. Holding both could block a worker on itself: with a
    // maximum of 100, an estimate of 60 and a value of 60, the second reservation would wait for
    // the first.
    std::optional<Budget::Lock> reservation;
    if (size_t estimate = 0; id_->EstimateValueSize(estimate))
    {
      if (!budget_->AcquireFor(answer_, estimate))
      {
        return nullptr;
      }
      // AcquireFor has already booked the estimate, so the lock adopts it; the other constructor
      // would book it twice.
      reservation.emplace(*budget_, estimate, boost::adopt_lock);
    }

    boost::shared_ptr<IDynamicObject> value = TakeOwnership(source_.Load(*id_, cache_));
    if (isCacheable)
    {
      cache_->Store(key, value, source_.GetValueSize(*value));
      metricsConfiguration_.SetCacheStatistics(*cache_);
    }
    return value;
  }

  void DeliverValue(const boost::shared_ptr<IDynamicObject>& value)
  {
    const size_t size = source_.GetValueSize(*value);
    if (!budget_->AcquireFor(answer_, size))
    {
      return;
    }

    // The answer can be dropped between the reservation and this line. There is then no item to
    // carry the reservation, so it is given back below.
    if (const std::shared_ptr<DataSourceAnswer> answer = answer_.lock())
    {
      answer->EnqueueValue(id_.release(), value, budget_, size);
    }
    else
    {
      budget_->Release(size);
    }
  }

  void DeliverError(const TessarkException& error)
  {
    // An empty id_ means that the item is out; a second one would exceed the final size of the
    // answer.
    if (!id_)
    {
      return;
    }

    if (const std::shared_ptr<DataSourceAnswer> answer = answer_.lock())
    {
      answer->EnqueueError(id_.release(), error);
    }
  }

  const std::weak_ptr<DataSourceAnswer> answer_;
  IDataSource& source_;
  std::unique_ptr<IDataIdentifier> id_;  // Empty once its item has been delivered.
  const std::shared_ptr<SharedObjectCache> cache_;
  const std::shared_ptr<Budget> budget_;
  const MetricsConfiguration metricsConfiguration_;
};

DataSourceReader::DataSourceReader(std::shared_ptr<IExecutorService> executor,
                                   IDataSource* source) :
  executor_(std::move(executor)), source_(source), budget_(std::make_shared<Budget>(0))
{
  // The source already has its owner here, so it is destroyed even when the executor is the
  // missing one.
  if (!executor_ || !source_)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }
}

DataSourceReader::~DataSourceReader()
{
  // The executor goes first, as its workers may still be using the source.
  executor_.reset();
  source_.reset();
  assert(budget_->GetCurrentMemory() == 0);
}

void DataSourceReader::SetMetricsConfiguration(const MetricsConfiguration& configuration)
{
  metricsConfiguration_ = configuration;
  budget_->SetMetricsConfiguration(metricsConfiguration_.GetCapacityMetrics());
}

void DataSourceReader::CreateCache(uint64_t capacity)
{
  cache_ = std::make_shared<SharedObjectCache>(capacity);
}

size_t DataSourceReader::GetCacheSize() const
{
  return cache_ ? cache_->GetCapacity() : 0;
}

void DataSourceReader::SetCapacity(uint64_t maximumMemory)
{
  // Loads and answers from before keep the old budget and release into it. Until they are gone,
  // the two budgets together can admit more than the new maximum.
  budget_ = std::make_shared<Budget>(maximumMemory);
  budget_->SetMetricsConfiguration(metricsConfiguration_.GetCapacityMetrics());
}

uint64_t DataSourceReader::GetCapacity() const
{
  uint64_t maximumMemory = 0;
  uint64_t currentMemory = 0;
  unsigned int countReservations = 0;
  GetStatistics(maximumMemory, currentMemory, countReservations);
  return maximumMemory;
}

void DataSourceReader::GetStatistics(uint64_t& maximumMemory, uint64_t& currentMemory,
                                     unsigned int& countReservations) const
{
  budget_->GetStatistics(maximumMemory, currentMemory, countReservations);
}

std::shared_ptr<DataSourceAnswer> DataSourceReader::Submit(DataSourceRequest* request)
{
  const std::unique_ptr<DataSourceRequest> owned = TakeOwnership(request);

  // The size is read before the loop, which empties the request.
  const auto answer =
      std::make_shared<WatchedAnswer>(static_cast<unsigned int>(owned->GetSize()), budget_);
  while (!owned->IsEmpty())
  {
    std::unique_ptr<IDataIdentifier> id(owned->Dequeue());
    executor_->Submit(new DataSourceRunnable(answer, *this, std::move(id)));
  }
  return answer;
}

DataSourceAnswer::Item* DataSourceReader::ReadSingle(IDataIdentifier* identifier)
{
  std::unique_ptr<IDataIdentifier> owned = TakeOwnership(identifier);

  auto request = std::make_unique<DataSourceRequest>();
  request->Enqueue(owned.release());
  const std::shared_ptr<DataSourceAnswer> answer = Submit(request.release());

  std::unique_ptr<DataSourceAnswer::Item> item(answer->Dequeue());
  // The final size is 1, so the first Dequeue gives the item and a further one gives null.
  assert(item && answer->Dequeue() == nullptr);
  return item.release();
}

void DataSourceReader::StoreIntoCache(const std::string& key, IDynamicObject* value)
{
  // Owned before the test, so the value is also freed when there is no cache or when Store raises.
  const boost::shared_ptr<IDynamicObject> owned = TakeOwnership(value);
  if (cache_)
  {
    cache_->Store(key, owned, source_->GetValueSize(*owned));
    metricsConfiguration_.SetCacheStatistics(*cache_);
  }
}
}  // namespace Tessark
