/*
 * Counts the bytes and the number of live reservations under one mutex, and makes threads wait on
 * a condition variable until theirs is admissible. Acquire and AcquireFor test with IsAdmissible
 * and then book with Reserve, all in one critical section, so two threads cannot both take the
 * same room. Release undoes the booking and wakes the waiters, which test again. Changes to the
 * counts are passed on to the metrics configuration, which also tracks the peak.
 */
#include "Sources/DataSource/DataSourceMemoryBudget.h"

#include "Sources/DataSource/Internals/DataSourceMetrics.h"
#include "Sources/Logging.h"
#include "Sources/MetricsRegistry.h"
#include "Sources/TakeOwnership.h"

#include <algorithm>
#include <cassert>

namespace Tessark::Internals
{
DataSourceMemoryBudget::MetricsConfiguration::MetricsConfiguration(
    std::shared_ptr<MetricsRegistry> registry, const std::string& capacityMaxSizeMegabytesName,
    const std::string& capacityCurrentSizeMegabytesName, const std::string& capacityCountName,
    const std::string& capacityMaxUsageSinceStartMegabytesName) :
  metrics_(RequireNonNull(std::move(registry))),
  capacityMaxSizeMegabytesName_(capacityMaxSizeMegabytesName),
  capacityCurrentSizeMegabytesName_(capacityCurrentSizeMegabytesName),
  capacityCountName_(capacityCountName),
  capacityMaxUsageSinceStartMegabytesName_(capacityMaxUsageSinceStartMegabytesName)
{
  // A null registry has raised by now, and an empty name raises here, before Update writes the
  // first metric.
  CheckMetricNames({capacityMaxSizeMegabytesName_, capacityCurrentSizeMegabytesName_,
                    capacityCountName_, capacityMaxUsageSinceStartMegabytesName_});
  Update(0, 0, 0);
}

// Takes no lock for the peak it changes, so the budget calls this with mutex_ held.
void DataSourceMemoryBudget::MetricsConfiguration::Update(uint64_t maximumMemorySize,
                                                          uint64_t currentMemorySize,
                                                          unsigned int currentReservationCount)
{
  maxMemoryUsageSinceStart_ = std::max(maxMemoryUsageSinceStart_, currentMemorySize);
  if (metrics_)
  {
    metrics_->SetFloatValue(capacityMaxSizeMegabytesName_, ToMebibytes(maximumMemorySize));
    metrics_->SetFloatValue(capacityCurrentSizeMegabytesName_, ToMebibytes(currentMemorySize));
    metrics_->SetIntegerValue(capacityCountName_, currentReservationCount);
    metrics_->SetFloatValue(capacityMaxUsageSinceStartMegabytesName_,
                            ToMebibytes(maxMemoryUsageSinceStart_));
  }
}

DataSourceMemoryBudget::Lock::Lock(DataSourceMemoryBudget& that, size_t memory) :
  that_(that), memory_(memory)
{
  // If this raises, the destructor does not run, so nothing is released that was never reserved.
  that_.Acquire(memory_);
}

DataSourceMemoryBudget::Lock::Lock(DataSourceMemoryBudget& that, size_t memory,
                                   boost::adopt_lock_t) :
  that_(that), memory_(memory)
{
}

DataSourceMemoryBudget::Lock::~Lock()
{
  that_.Release(memory_);
}

// With a maximum of 100 and 70 in use, 30 passes (70 <= 70) and 31 waits (70 > 69). The size is
// tested against the maximum first, which keeps the subtraction from going below zero.
bool DataSourceMemoryBudget::IsAdmissible(size_t memory) const
{
  // Compared by subtraction, as the sum could wrap.
  return reservations_ == 0 ||
         (memory <= maximumMemory_ && currentMemory_ <= maximumMemory_ - memory);
}

void DataSourceMemoryBudget::Reserve(size_t memory)
{
  // Published first: if that raises, no reservation is left that nobody would release.
  metricsConfiguration_.Update(maximumMemory_, currentMemory_ + memory, reservations_ + 1);
  currentMemory_ += memory;
  reservations_++;
}

void DataSourceMemoryBudget::Acquire(size_t memory)
{
  boost::mutex::scoped_lock lock(mutex_);
  cond_.wait(lock, [&] { return IsAdmissible(memory); });
  Reserve(memory);
}

bool DataSourceMemoryBudget::AcquireFor(const std::weak_ptr<void>& recipient, size_t memory)
{
  boost::mutex::scoped_lock lock(mutex_);
  cond_.wait(lock, [&] { return recipient.expired() || IsAdmissible(memory); });
  // The wait ends for either reason, so the recipient is tested again, and its end wins even when
  // there is room. It can still expire after this, so a caller that gets true must be ready to
  // release.
  if (recipient.expired())
  {
    return false;
  }
  Reserve(memory);
  return true;
}

void DataSourceMemoryBudget::WakeWaiters()
{
  // Without the mutex, a thread between its test and its wait would miss this.
  boost::mutex::scoped_lock lock(mutex_);
  cond_.notify_all();
}

void DataSourceMemoryBudget::Release(size_t memory)
{
  boost::mutex::scoped_lock lock(mutex_);
  assert(currentMemory_ >= memory && reservations_ > 0);
  currentMemory_ -= memory;
  reservations_--;
  // Wakes all waiters, as they want different sizes: the room just freed may suit another one than
  // the first in line. It comes before the metrics, so a failure there leaves nobody asleep.
  cond_.notify_all();

  // Lock calls this from its destructor, where an escaping exception would end the process.
  try
  {
    metricsConfiguration_.Update(maximumMemory_, currentMemory_, reservations_);
  }
  catch (...)
  {
    LOG(ERROR) << "Cannot publish the metrics of a memory budget";
  }
}

uint64_t DataSourceMemoryBudget::GetCurrentMemory() const
{
  boost::mutex::scoped_lock lock(mutex_);
  return currentMemory_;
}

void DataSourceMemoryBudget::GetStatistics(uint64_t& maximumMemory, uint64_t& currentMemory,
                                           unsigned int& countReservations) const
{
  // One lock for the three figures, so that they belong to the same moment.
  boost::mutex::scoped_lock lock(mutex_);
  maximumMemory = maximumMemory_;
  currentMemory = currentMemory_;
  countReservations = reservations_;
}

void DataSourceMemoryBudget::SetMetricsConfiguration(const MetricsConfiguration& configuration)
{
  boost::mutex::scoped_lock lock(mutex_);
  metricsConfiguration_ = configuration;
  // Still under the mutex, so no reservation can change the figures between the switch and this
  // first publication.
  metricsConfiguration_.Update(maximumMemory_, currentMemory_, reservations_);
}
}  // namespace Tessark::Internals
