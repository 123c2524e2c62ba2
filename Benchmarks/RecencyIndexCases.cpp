#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Sources/Cache/LeastRecentlyUsedIndex.h"
#include "Sources/Toolbox.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Tessark::Benchmarks
{
namespace
{
constexpr std::size_t SMALL = 1000;
constexpr std::size_t LARGE = 100000;
constexpr std::size_t STEPS = 50000;

std::vector<std::string> MakeUuids(std::size_t count)
{
  std::vector<std::string> uuids(count);
  std::generate(uuids.begin(), uuids.end(), Toolbox::GenerateUuid);
  return uuids;
}

// An index of UUIDs, like those of attachments. Its figures are nanoseconds for one operation.
class Workload
{
public:
  explicit Workload(std::size_t entries) : keys_(MakeUuids(entries))
  {
    for (std::size_t place = 0; place < entries; place++)
    {
      index_.Add(keys_[place], place);
    }
  }

  // As many keys are in use whatever the size, so the figure tells how the algorithm grows.
  double UseFewKeys()
  {
    return TimeSteps(
        [&](std::size_t)
        {
          index_.MakeMostRecent(keys_[random_() % SMALL]);
          const std::string& key = keys_[random_() % SMALL];
          index_.Add(key, index_.Invalidate(key));
        });
  }

  // The life of a full cache: a hit on any key, then an eviction for a new one. Only the small
  // index fits in the processor's caches, so the figure also tells how slow the memory is.
  double UseAllKeys()
  {
    const std::vector<std::string> newKeys = MakeUuids(STEPS);
    return TimeSteps(
        [&](std::size_t step)
        {
          index_.MakeMostRecent(keys_[random_() % keys_.size()]);
          std::size_t place = 0;
          index_.RemoveOldest(place);
          index_.Add(newKeys[step], place);
          keys_[place] = newKeys[step];
        });
  }

private:
  template <typename ThreeOperations>
  static double TimeSteps(ThreeOperations operations)
  {
    const double milliseconds = Milliseconds(
        [&]
        {
          for (std::size_t step = 0; step < STEPS; step++)
          {
            operations(step);
          }
        });
    return milliseconds * 1e6 / (3 * STEPS);
  }

  std::vector<std::string> keys_;
  LeastRecentlyUsedIndex<std::string, std::size_t> index_;  // A payload is a place in keys_.
  std::minstd_rand random_;
};

void RegisterGrowth(const std::string& name, double (Workload::*use)(), int rounds)
{
  const auto measure = [use](std::size_t entries) -> Measurement
  { return [use, workload = std::make_shared<Workload>(entries)] { return (*workload.*use)(); }; };

  const auto prepare = [=] { return Contenders{measure(LARGE), measure(SMALL)}; };
  Register({name, "ns", Comparison::AtMost, 5, prepare}, rounds);
}
}  // namespace

void RegisterRecencyIndexCases(int rounds)
{
  RegisterGrowth("recency-index/few-keys", &Workload::UseFewKeys, rounds);
  RegisterGrowth("recency-index/all-keys", &Workload::UseAllKeys, rounds);
}
}  // namespace Tessark::Benchmarks
