/*
 * Stores named metrics, each with a value and the time it was set, and writes them as Prometheus
 * text. A setter checks that the registry is enabled, takes mutex_, finds or creates the item, and
 * hands it the value with the clock's time; the TypedItem converts the value to its own type and
 * the TimestampedValue applies the update policy. The first call that names a metric fixes its
 * type and policy. Timer, SharedMetrics and the two counters feed integers through the same
 * setters. SharedMetrics has a mutex of its own, taken before that of the registry.
 */
#include "Sources/MetricsRegistry.h"

#include "Sources/ChunkedBuffer.h"
#include "Sources/FormatReal.h"
#include "Sources/RunInDestructor.h"
#include "Sources/TessarkException.h"

#include <boost/math/policies/error_handling.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace Tessark
{
namespace
{
// MetricsUpdatePolicy_Directly has no period and throws here, so callers test for it first.
std::chrono::seconds GetPeriodDuration(MetricsUpdatePolicy policy)
{
  switch (policy)
  {
    case MetricsUpdatePolicy_MaxOver10Seconds:
    case MetricsUpdatePolicy_MinOver10Seconds:
      return std::chrono::seconds(10);

    case MetricsUpdatePolicy_MaxOver1Minute:
    case MetricsUpdatePolicy_MinOver1Minute:
      return std::chrono::seconds(60);

    default:
      throw TessarkException(ErrorCode_NotImplemented, "Unsupported metrics policy");
  }
}

bool IsMaximum(MetricsUpdatePolicy policy)
{
  return policy == MetricsUpdatePolicy_MaxOver10Seconds ||
         policy == MetricsUpdatePolicy_MaxOver1Minute;
}

int64_t RoundToInteger(float value)
{
  // boost::math::llround() lets 2^63 through, which does not fit.
  const float rounded = std::round(value);
  // The lower bound itself fits, the upper one does not. Not-a-number fails both comparisons and
  // is refused too. Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (rounded >= -0x1p63f && rounded < 0x1p63f)
  {
    return static_cast<int64_t>(rounded);
  }
  throw boost::math::rounding_error("Value cannot be represented in an integer metric");
}

// Stops at the limits of the type.
int64_t Sum(int64_t a, int64_t b)
{
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum))
  {
    // Numbers of opposite signs cannot overflow, so the sign of b tells which limit was passed:
    // the maximum plus 1 stays the maximum.
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return sum;
}

float Sum(float a, float b)
{
  return a + b;
}

namespace MetricsRegistryInternals
{
template <typename T>
class TimestampedValue : private boost::noncopyable
{
public:
  bool HasValue() const { return value_.has_value(); }
  T GetValue() const { return *value_; }
  WallTime GetTime() const { return time_; }

  // Whatever waits in nextValue_ is dropped, or a later Refresh() would put an outdated value
  // back.
  void SetValue(T value, WallTime now)
  {
    value_ = value;
    time_ = now;
    nextValue_.reset();
  }

  // With a 10-second maximum that holds 5 since second 0, a 3 at second 4 only waits in
  // nextValue_. A 7 would replace the 5 and start a new period; from second 11 on, any value
  // would.
  void Update(T value, MetricsUpdatePolicy policy, WallTime now)
  {
    if (policy != MetricsUpdatePolicy_Directly &&
        (IsMaximum(policy) ? IsLargerOverPeriod(value, policy, now)
                           : IsSmallerOverPeriod(value, policy, now)))
    {
      nextValue_ = value;
    }
    else
    {
      SetValue(value, now);
    }
  }

  // Takes effect at once under any policy; a metric without a value counts from 0.
  void Increment(T delta, WallTime now)
  {
    value_ = Sum(value_.value_or(0), delta);
    time_ = now;
  }

  // Lets the waiting update take over once the period has ended, even when no new one comes. In
  // the example of Update(), the 3 replaces the 5 at second 11.
  void Refresh(MetricsUpdatePolicy policy, WallTime now)
  {
    if (policy != MetricsUpdatePolicy_Directly && IsPeriodOver(policy, now) && nextValue_)
    {
      SetValue(*nextValue_, now);
    }
  }

private:
  bool IsPeriodOver(MetricsUpdatePolicy policy, WallTime now) const
  {
    // The cast drops fractions and the comparison is strict, so 10.9 seconds count as 10 and a
    // 10-second period lasts until second 11.
    return std::chrono::duration_cast<std::chrono::seconds>(now - time_) >
           GetPeriodDuration(policy);
  }

  bool IsLargerOverPeriod(T value, MetricsUpdatePolicy policy, WallTime now) const
  {
    // An equal value counts as outranked too, so repeating the maximum does not prolong its
    // period.
    return !IsPeriodOver(policy, now) && value_ && *value_ >= value;
  }

  bool IsSmallerOverPeriod(T value, MetricsUpdatePolicy policy, WallTime now) const
  {
    return !IsPeriodOver(policy, now) && value_ && *value_ <= value;
  }

  WallTime time_;
  std::optional<T> value_;
  std::optional<T> nextValue_;  // The latest update that value_ outranked.
};
}  // namespace MetricsRegistryInternals
}  // namespace

// Hides the type of the value, so that one map holds both kinds and either setter works on either
// kind.
class MetricsRegistry::Item : private boost::noncopyable
{
public:
  explicit Item(MetricsUpdatePolicy policy) : policy_(policy) {}
  virtual ~Item() = default;

  MetricsUpdatePolicy GetPolicy() const { return policy_; }

  virtual void UpdateFloat(float value, WallTime now) = 0;
  virtual void UpdateInteger(int64_t value, WallTime now) = 0;
  virtual void IncrementInteger(int64_t delta, WallTime now) = 0;
  virtual MetricsDataType GetDataType() const = 0;
  virtual bool HasValue() const = 0;

  // These two need a value.
  virtual WallTime GetTime() const = 0;
  virtual std::string FormatValue() const = 0;

  virtual void Refresh(WallTime now) = 0;
  virtual void SetInitialValue(int64_t value, WallTime now) = 0;

private:
  const MetricsUpdatePolicy policy_;
};

template <typename T>
class MetricsRegistry::TypedItem : public Item
{
public:
  using Item::Item;

  void UpdateFloat(float value, WallTime now) override
  {
    if constexpr (IS_FLOAT)
    {
      value_.Update(value, GetPolicy(), now);
    }
    else
    {
      UpdateInteger(RoundToInteger(value), now);
    }
  }

  void UpdateInteger(int64_t value, WallTime now) override
  {
    // A float has 24 significant bits, so in a float metric 16777217 becomes 16777216.
    value_.Update(static_cast<T>(value), GetPolicy(), now);
  }

  void IncrementInteger(int64_t delta, WallTime now) override
  {
    value_.Increment(static_cast<T>(delta), now);
  }

  MetricsDataType GetDataType() const override
  {
    return IS_FLOAT ? MetricsDataType_Float : MetricsDataType_Integer;
  }

  bool HasValue() const override { return value_.HasValue(); }
  WallTime GetTime() const override { return value_.GetTime(); }

  std::string FormatValue() const override
  {
    if constexpr (IS_FLOAT)
    {
      return FormatReal(value_.GetValue());
    }
    else
    {
      return std::to_string(value_.GetValue());
    }
  }

  void Refresh(WallTime now) override { value_.Refresh(GetPolicy(), now); }

  void SetInitialValue(int64_t value, WallTime now) override
  {
    value_.SetValue(static_cast<T>(value), now);
  }

private:
  static constexpr bool IS_FLOAT = std::is_floating_point_v<T>;

  MetricsRegistryInternals::TimestampedValue<T> value_;
};

MetricsRegistry::MetricsRegistry() : MetricsRegistry(ReadSystemClock) {}

MetricsRegistry::MetricsRegistry(WallClock clock) : clock_(std::move(clock)) {}

// Defaulted here because destroying the items needs the complete Item.
MetricsRegistry::~MetricsRegistry() = default;

void MetricsRegistry::SetEnabled(bool enabled)
{
  const Mutex::ScopedLock lock(mutex_);
  enabled_ = enabled;
}

// Works while the registry is disabled as well. The new item has no value, and the export skips it
// until it gets one.
void MetricsRegistry::Register(const std::string& name, MetricsUpdatePolicy policy,
                               MetricsDataType type)
{
  const Mutex::ScopedLock lock(mutex_);
  if (content_.count(name) != 0)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls,
                           "Cannot register twice the same metrics: " + name);
  }
  GetOrCreateItem(name, policy, type);
}

void MetricsRegistry::SetFloatValue(const std::string& name, float value,
                                    MetricsUpdatePolicy policy)
{
  if (IsEnabled())
  {
    const Mutex::ScopedLock lock(mutex_);
    // The clock is read under the lock, so that concurrent updates are stamped in the order in
    // which they are applied.
    GetOrCreateItem(name, policy, MetricsDataType_Float).UpdateFloat(value, clock_());
  }
}

void MetricsRegistry::SetIntegerValue(const std::string& name, int64_t value,
                                      MetricsUpdatePolicy policy)
{
  if (IsEnabled())
  {
    const Mutex::ScopedLock lock(mutex_);
    GetOrCreateItem(name, policy, MetricsDataType_Integer).UpdateInteger(value, clock_());
  }
}

void MetricsRegistry::IncrementIntegerValue(const std::string& name, int64_t delta)
{
  if (IsEnabled())
  {
    const Mutex::ScopedLock lock(mutex_);
    GetOrCreateItem(name, MetricsUpdatePolicy_Directly, MetricsDataType_Integer)
        .IncrementInteger(delta, clock_());
  }
}

// Replaces the value at once, even under a period policy and even if there is one already.
void MetricsRegistry::SetInitialValue(const std::string& name, int64_t value)
{
  if (IsEnabled())
  {
    const Mutex::ScopedLock lock(mutex_);
    GetOrCreateItem(name, MetricsUpdatePolicy_Directly, MetricsDataType_Integer)
        .SetInitialValue(value, clock_());
  }
}

MetricsUpdatePolicy MetricsRegistry::GetUpdatePolicy(const std::string& metrics)
{
  const Mutex::ScopedLock lock(mutex_);
  return GetItem(metrics).GetPolicy();
}

MetricsDataType MetricsRegistry::GetDataType(const std::string& metrics)
{
  const Mutex::ScopedLock lock(mutex_);
  return GetItem(metrics).GetDataType();
}

void MetricsRegistry::ExportPrometheusText(std::string& s)
{
  const Mutex::ScopedLock lock(mutex_);
  // Cleared before the test, so that a disabled registry gives an empty text.
  s.clear();
  if (!IsEnabled())
  {
    return;
  }

  const WallTime now = clock_();
  ChunkedBuffer lines;
  for (const auto& [name, item] : content_)
  {
    if (item->HasValue())
    {
      const auto time =
          std::chrono::duration_cast<std::chrono::milliseconds>(item->GetTime().time_since_epoch());
      item->Refresh(now);
      lines.AddChunk(name + " " + item->FormatValue() + " " + std::to_string(time.count()) + "\n");
    }
  }
  lines.Flatten(s);
}

MetricsRegistry::Item& MetricsRegistry::GetItem(const std::string& name)
{
  const auto found = content_.find(name);
  if (found == content_.end())
  {
    throw TessarkException(ErrorCode_InexistentItem);
  }
  return *found->second;
}

// The caller must hold mutex_. For a known name, policy and type are ignored: a metric first set
// as a float stays one when SetIntegerValue() follows.
MetricsRegistry::Item& MetricsRegistry::GetOrCreateItem(const std::string& name,
                                                        MetricsUpdatePolicy policy,
                                                        MetricsDataType type)
{
  using FloatItem = TypedItem<float>;
  using IntegerItem = TypedItem<int64_t>;

  if (const auto found = content_.find(name); found != content_.end())
  {
    return *found->second;
  }

  switch (type)
  {
    case MetricsDataType_Float:
      return *content_.emplace(name, std::make_unique<FloatItem>(policy)).first->second;

    case MetricsDataType_Integer:
      return *content_.emplace(name, std::make_unique<IntegerItem>(policy)).first->second;

    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

// active_ is settled here: a timer begun while the registry is disabled reports nothing, even if
// the registry is enabled before the timer ends.
MetricsRegistry::Timer::Timer(MetricsRegistry& registry, const std::string& name,
                              MetricsUpdatePolicy policy) :
  registry_(registry),
  name_(name),
  policy_(policy),
  active_(registry.IsEnabled()),
  timer_(registry.clock_)
{
}

MetricsRegistry::Timer::~Timer()
{
  if (active_)
  {
    const auto elapsed = static_cast<int64_t>(timer_.GetElapsedMilliseconds());
    RunInDestructor([&] { registry_.SetIntegerValue(name_, elapsed, policy_); });
  }
}

MetricsRegistry::SharedMetrics::SharedMetrics(MetricsRegistry& registry, const std::string& name,
                                              MetricsUpdatePolicy policy) :
  registry_(registry), name_(name)
{
  // Throws if the name is already known, so two SharedMetrics cannot feed the same metric.
  registry_.Register(name_, policy, MetricsDataType_Integer);
}

void MetricsRegistry::SharedMetrics::Add(int64_t delta)
{
  // Held while the registry is updated as well. Otherwise, of two concurrent Add(1) from 0, the 2
  // could be published before the 1, and the 1 would remain.
  const Mutex::ScopedLock lock(mutex_);
  // The total is kept here even while the registry is disabled, so the first change after enabling
  // it publishes the right number.
  value_ = Sum(value_, delta);
  registry_.SetIntegerValue(name_, value_);
}

void MetricsRegistry::SharedMetrics::SetInitialValue(int64_t value)
{
  const Mutex::ScopedLock lock(mutex_);
  value_ = value;
  registry_.SetInitialValue(name_, value_);
}

MetricsRegistry::ActiveCounter::ActiveCounter(SharedMetrics& metrics) : metrics_(metrics)
{
  metrics_.Add(1);
}

MetricsRegistry::ActiveCounter::~ActiveCounter()
{
  // The update can throw, and an exception that leaves a destructor ends the program.
  RunInDestructor([this] { metrics_.Add(-1); });
}

// The mirror of ActiveCounter: after SetInitialValue(4), two live decounters bring the metric's
// total to 2.
MetricsRegistry::AvailableResourcesDecounter::AvailableResourcesDecounter(SharedMetrics& metrics) :
  metrics_(metrics)
{
  metrics_.Add(-1);
}

MetricsRegistry::AvailableResourcesDecounter::~AvailableResourcesDecounter()
{
  RunInDestructor([this] { metrics_.Add(1); });
}
}  // namespace Tessark
