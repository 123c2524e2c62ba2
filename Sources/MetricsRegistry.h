#pragma once

#include "Sources/ElapsedTimer.h"
#include "Sources/Enumerations.h"
#include "Sources/MultiThreading/Mutex.h"
#include "Sources/WallClock.h"

#include <boost/noncopyable.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Tessark
{
// Named numeric metrics, exported in the Prometheus text format. Thread-safe.
//
// A metric is created by Register() or by its first update, and keeps that policy and data type for
// good: later updates are converted to its type. Under a maximum or minimum policy, the extreme
// value is shown for the policy's period, and then gives way to the latest one.
class MetricsRegistry : private boost::noncopyable
{
public:
  // Publishes the duration of a scope in whole milliseconds, provided that the registry was enabled
  // when the scope began. Must not outlive the registry.
  class Timer : private boost::noncopyable
  {
  public:
    Timer(MetricsRegistry& registry, const std::string& name,
          MetricsUpdatePolicy policy = MetricsUpdatePolicy_MaxOver10Seconds);
    ~Timer();

  private:
    MetricsRegistry& registry_;
    std::string name_;
    MetricsUpdatePolicy policy_;
    bool active_;
    ElapsedTimer timer_;
  };

  // A counter that starts at 0, publishes each change, and goes on counting while the registry is
  // disabled. Thread-safe. Must not outlive the registry.
  class SharedMetrics : private boost::noncopyable
  {
  public:
    // Registers the name, which must be new.
    SharedMetrics(MetricsRegistry& registry, const std::string& name, MetricsUpdatePolicy policy);

    void Add(int64_t delta);
    void SetInitialValue(int64_t value);

  private:
    Mutex mutex_;  // Guards value_. Taken before the mutex of the registry.
    MetricsRegistry& registry_;
    std::string name_;
    int64_t value_ = 0;
  };

  // Adds 1 to a counter for the duration of a scope.
  class ActiveCounter : private boost::noncopyable
  {
  public:
    explicit ActiveCounter(SharedMetrics& metrics);
    ~ActiveCounter();

  private:
    SharedMetrics& metrics_;
  };

  // Takes 1 from a counter for the duration of a scope.
  class AvailableResourcesDecounter : private boost::noncopyable
  {
  public:
    explicit AvailableResourcesDecounter(SharedMetrics& metrics);
    ~AvailableResourcesDecounter();

  private:
    SharedMetrics& metrics_;
  };

  MetricsRegistry();

  // The clock is read from every thread that uses the registry.
  explicit MetricsRegistry(WallClock clock);

  ~MetricsRegistry();

  // A disabled registry keeps its values, but ignores updates and exports nothing.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Raises BadSequenceOfCalls when the name exists. Works while disabled too.
  void Register(const std::string& name, MetricsUpdatePolicy policy, MetricsDataType type);

  // An integer metric rounds halves away from zero, and throws boost::math::rounding_error for a
  // value that it cannot hold.
  void SetFloatValue(const std::string& name, float value,
                     MetricsUpdatePolicy policy = MetricsUpdatePolicy_Directly);

  void SetIntegerValue(const std::string& name, int64_t value,
                       MetricsUpdatePolicy policy = MetricsUpdatePolicy_Directly);

  // These two take effect at once, whatever the policy.
  void IncrementIntegerValue(const std::string& name, int64_t delta);
  void SetInitialValue(const std::string& name, int64_t value);

  // These two raise InexistentItem for an unknown name.
  MetricsUpdatePolicy GetUpdatePolicy(const std::string& metrics);
  MetricsDataType GetDataType(const std::string& metrics);

  // One line "<name> <value> <milliseconds since 1970>" for each metric that has a value, by name.
  void ExportPrometheusText(std::string& s);

private:
  class Item;
  template <typename T>
  class TypedItem;
  using Content = std::map<std::string, std::unique_ptr<Item>>;

  // These two need mutex_ to be held.
  Item& GetItem(const std::string& name);
  Item& GetOrCreateItem(const std::string& name, MetricsUpdatePolicy policy, MetricsDataType type);

  const WallClock clock_;
  std::atomic<bool> enabled_{true};
  Mutex mutex_;  // Guards content_ and its items.
  Content content_;
};
}  // namespace Tessark
