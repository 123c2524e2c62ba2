/*
 * Checks a budget of bytes that blocks a caller until its share fits, but admits a request of
 * whatever size while nothing is held. The budget also publishes its maximum, use, count and peak
 * as metrics.
 */
#include "Sources/DataSource/DataSourceMemoryBudget.h"
#include "Tests/Sources/MultiThreading/Tasks.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/ExpectRaises.h"

#include <optional>

namespace Tessark::Testing
{
using Budget = Internals::DataSourceMemoryBudget;

TEST(DataSourceMemoryBudget, AdmitsWhatFitsAndAnythingThatIsAlone)
{
  const struct
  {
    uint64_t maximum;
    size_t held;
    size_t wanted;
    bool fits;
  } cases[] = {
      {100, 60, 40, true},
      {100, 60, 41, false},
      {100, 500, 0, false},
      {0, 7, 1, false},
      {0, 0, 0, true},
      {100, 60, SIZE_MAX - 10, false},
      {UINT64_MAX, 2, SIZE_MAX - 1, false},
  };

  // Two rows would wrap a 64-bit sum: 60 + SIZE_MAX - 10 gives 49 and 2 + SIZE_MAX - 1 gives 0,
  // which would seem to fit.
  for (const auto& row : cases)
  {
    SCOPED_TRACE(testing::Message() << row.held << " + " << row.wanted << " of " << row.maximum);
    Budget budget(row.maximum);
    std::optional<Budget::Lock> held(std::in_place, budget, row.held);

    auto wanted = InBackground([&] { Budget::Lock lock(budget, row.wanted); });
    if (!row.fits)
    {
      EXPECT_TRUE(IsBlocked(wanted));
      // With the holder gone, the waiting request is alone and gets in despite its size.
      held.reset();
    }
    wanted.get();
    // The first lock is still held just in the rows that fit.
    EXPECT_EQ(budget.GetCurrentMemory(), held ? row.held : 0);
  }
}

TEST(DataSourceMemoryBudget, PublishesItsStateInMebibytes)
{
  const auto registry = std::make_shared<MetricsRegistry>();
  const auto read = [&]
  {
    return ReadMetric(*registry, "max") + " " + ReadMetric(*registry, "used") + " " +
           ReadMetric(*registry, "count") + " " + ReadMetric(*registry, "peak");
  };
  EXPECT_RAISES(Budget::MetricsConfiguration(nullptr, "", "b", "c", "d"), ErrorCode_NullPointer);
  EXPECT_RAISES(Budget::MetricsConfiguration(registry, "a", "b", "c", ""),
                ErrorCode_ParameterOutOfRange);

  const Budget::MetricsConfiguration configuration(registry, "max", "used", "count", "peak");
  EXPECT_EQ(read(), "0 0 0 0");

  Budget budget(10485760);
  budget.Acquire(524288);
  budget.SetMetricsConfiguration(configuration);
  // Bytes acquired before the metrics were set count too: 524288 / 1048576 = 0.5.
  EXPECT_EQ(read(), "10 0.5 1 0.5");
  budget.Acquire(3145728);
  EXPECT_EQ(read(), "10 3.5 2 3.5");
  budget.Release(3145728);
  EXPECT_EQ(read(), "10 0.5 1 3.5");
  budget.SetMetricsConfiguration(configuration);
  // Setting the configuration again restarts the peak at the present use.
  EXPECT_EQ(read(), "10 0.5 1 0.5");
}
}  // namespace Tessark::Testing
