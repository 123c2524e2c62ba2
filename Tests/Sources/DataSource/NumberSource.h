#pragma once

#include "Sources/DataSource/BaseDataIdentifier.h"
#include "Sources/DataSource/DataSourceReader.h"
#include "Tests/Sources/MultiThreading/Tasks.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace Tessark::Testing
{
// Stands for a Number, which counts for as many bytes as its value.
struct NumberId : BaseDataIdentifier
{
  explicit NumberId(int number, std::optional<size_t> estimate = {}, std::string key = "") :
    number(number), estimate(estimate), key(std::move(key))
  {
  }

  bool GetCacheKey(std::string& target) const override
  {
    target = key;
    return !key.empty();
  }

  bool EstimateValueSize(size_t& size) const override
  {
    // What is left in the output of a refusal must not count.
    size = estimate.value_or(12345);
    return estimate.has_value();
  }

  const int number;
  const std::optional<size_t> estimate;
  const std::string key;
};

// Loads its numbers through `load`, which a test may replace before the first load.
struct NumberSource : IDataSource
{
  IDynamicObject* Load(const IDataIdentifier& identifier,
                       const std::shared_ptr<SharedObjectCache>&) override
  {
    countLoads++;
    return load(dynamic_cast<const NumberId&>(identifier).number);
  }

  size_t GetValueSize(const IDynamicObject& value) const override { return Number::Of(value); }

  std::function<IDynamicObject*(int)> load = [](int number) { return new Number(number); };
  std::atomic<int> countLoads{0};
};

using AnswerItem = std::unique_ptr<DataSourceAnswer::Item>;

inline uint64_t GetReservedBytes(const DataSourceReader& reader)
{
  uint64_t maximum = 0;
  uint64_t current = 0;
  unsigned int count = 0;
  reader.GetStatistics(maximum, current, count);
  return current;
}

inline DataSourceReader::MetricsConfiguration
NameReaderMetrics(const std::shared_ptr<MetricsRegistry>& registry)
{
  return {registry, "cache_mb", "cache_count", "hits",   "misses",
          "max_mb", "used_mb",  "used_count",  "peak_mb"};
}
}  // namespace Tessark::Testing
