#pragma once

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tessark
{
class MetricsRegistry;
}

namespace Tessark::Internals
{
// Bounds the bytes that loaded values occupy on their way to the consumer. A reservation passes
// when it keeps the total within the maximum, or, whatever its size, when there is no other one.
// Waiters are served in no particular order. Thread-safe; it must outlive its waiters.
class DataSourceMemoryBudget : private boost::noncopyable
{
public:
  // Where a budget publishes its state. Sizes are in mebibytes.
  class MetricsConfiguration
  {
  public:
    // Publishes nothing.
    MetricsConfiguration() = default;

    // Sets the four metrics to zero. Raises NullPointer for an empty registry, else
    // ParameterOutOfRange for an empty name.
    MetricsConfiguration(std::shared_ptr<MetricsRegistry> registry,
                         const std::string& capacityMaxSizeMegabytesName,
                         const std::string& capacityCurrentSizeMegabytesName,
                         const std::string& capacityCountName,
                         const std::string& capacityMaxUsageSinceStartMegabytesName);

    void Update(uint64_t maximumMemorySize, uint64_t currentMemorySize,
                unsigned int currentReservationCount);

  private:
    std::shared_ptr<MetricsRegistry> metrics_;
    std::string capacityMaxSizeMegabytesName_;
    std::string capacityCurrentSizeMegabytesName_;
    std::string capacityCountName_;
    std::string capacityMaxUsageSinceStartMegabytesName_;
    uint64_t maxMemoryUsageSinceStart_ = 0;
  };

  // Holds a reservation for its lifetime.
  class Lock : private boost::noncopyable
  {
  public:
    Lock(DataSourceMemoryBudget& that, size_t memory);

    // Takes over a reservation that the caller has made.
    Lock(DataSourceMemoryBudget& that, size_t memory, boost::adopt_lock_t);

    ~Lock();

  private:
    DataSourceMemoryBudget& that_;
    const size_t memory_;
  };

  explicit DataSourceMemoryBudget(uint64_t maximumMemory) : maximumMemory_(maximumMemory) {}

  // Waits without limit.
  void Acquire(size_t memory);

  // The same, but gives up and answers false once `recipient` has expired. That is noticed at the
  // next Release or WakeWaiters.
  bool AcquireFor(const std::weak_ptr<void>& recipient, size_t memory);
  void WakeWaiters();

  // Ends one reservation of exactly that size. Never raises.
  void Release(size_t memory);

  uint64_t GetCurrentMemory() const;
  void GetStatistics(uint64_t& maximumMemory, uint64_t& currentMemory,
                     unsigned int& countReservations) const;

  // Publishes the current state at once, and restarts the peak from that of `configuration`.
  void SetMetricsConfiguration(const MetricsConfiguration& configuration);

private:
  // These two need mutex_ to be held.
  bool IsAdmissible(size_t memory) const;
  void Reserve(size_t memory);

  mutable boost::mutex mutex_;  // Guards the members below. Taken before the registry's mutex.
  boost::condition_variable cond_;
  const uint64_t maximumMemory_;
  uint64_t currentMemory_ = 0;
  unsigned int reservations_ = 0;
  MetricsConfiguration metricsConfiguration_;
};
}  // namespace Tessark::Internals
