/*
 * Checks how metrics are recorded and exported as text, one line with name, value and time in
 * milliseconds. The fixture gives the registry a clock that stands still until a test moves it,
 * which makes times and periods exact. Values go in through the registry or through helpers that
 * publish durations and counts. They are read back from the exported text, so storage and
 * formatting are checked together.
 */
#include "Sources/MetricsRegistry.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/math/policies/error_handling.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace Tessark
{
namespace
{
using namespace std::chrono_literals;

class Metrics : public testing::Test
{
protected:
  std::string Export()
  {
    // The old content shows that an export replaces the string rather than appending to it.
    std::string text = "stale";
    registry_.ExportPrometheusText(text);
    return text;
  }

  // The value as exported.
  std::string Read(const std::string& name)
  {
    // The added line break lets the first line match like the others, and keeps "f" from matching
    // the end of a longer name.
    const std::string text = "\n" + Export();
    const size_t line = text.find("\n" + name + " ");
    if (line == std::string::npos)
    {
      return "none";
    }
    // Skips the line break, the name and the blank: for "f" at position 0 the value starts at 3.
    const size_t start = line + name.size() + 2;
    return text.substr(start, text.find(' ', start) - start);
  }

  // Declared before the registry, whose clock reads it, so that it is constructed first and
  // destroyed last.
  WallTime now_{1000s};
  MetricsRegistry registry_{[this] { return now_; }};
};

TEST_F(Metrics, ExportsThoseWithAValueByName)
{
  registry_.SetIntegerValue("b", 9);
  registry_.SetIntegerValue("b", -7);
  // 1999 microseconds count as 1 whole millisecond, so "a" gets the time 1000001.
  now_ += 1999us;
  registry_.SetFloatValue("a", 1.1f);
  registry_.Register("unset", MetricsUpdatePolicy_Directly, MetricsDataType_Float);
  now_ += 1h;
  // Each value has the time when it was set, not that of the export an hour later. The metric
  // without a value is left out.
  EXPECT_EQ(Export(), "a 1.10000002 1000001\n"
                      "b -7 1000000\n");
}

TEST_F(Metrics, FormatsFloatsWithNineDigits)
{
  // Nine significant digits tell any two floats apart, and trailing zeros are dropped.
  const std::pair<float, const char*> cases[] = {
      {0.5f, "0.5"}, {100, "100"}, {1e10f, "1e+10"}, {NAN, "nan"}, {-INFINITY, "-inf"}};
  for (const auto& [value, text] : cases)
  {
    registry_.SetFloatValue("f", value);
    EXPECT_EQ(Read("f"), text);
  }
}

TEST_F(Metrics, ShowsAnExtremeForItsPeriodAndThenTheLatestValue)
{
  // The sign turns the minimum policies into mirror images of the maximum ones: with -1 the values
  // -5, -7, -3 and -2 have the extreme -7, which reads as 7 again.
  const struct
  {
    MetricsUpdatePolicy policy;
    std::chrono::seconds period;
    int sign;
  } cases[] = {{MetricsUpdatePolicy_MaxOver10Seconds, 10s, 1},
               {MetricsUpdatePolicy_MaxOver1Minute, 60s, 1},
               {MetricsUpdatePolicy_MinOver10Seconds, 10s, -1},
               {MetricsUpdatePolicy_MinOver1Minute, 60s, -1}};

  for (const auto& c : cases)
  {
    // Each policy needs a metric of its own, as the first use fixes the policy.
    const std::string name = "m" + std::to_string(c.policy);
    SCOPED_TRACE(name);
    const auto set = [&](int value) { registry_.SetIntegerValue(name, c.sign * value, c.policy); };
    const auto read = [&] { return c.sign * std::stoi(Read(name)); };

    set(5);
    set(7);
    set(3);
    set(2);
    now_ += c.period + 999ms;
    // The 7 outlasts its period by less than a second: after 10.999 s it is still shown, and at 11
    // s the latest value, 2, takes over.
    EXPECT_EQ(read(), 7);
    now_ += 1ms;
    EXPECT_EQ(read(), 2);

    // An update after the period also displaces the value that was waiting.
    set(1);
    now_ += c.period + 1s;
    set(0);
    // Had the 1 still been waiting behind the 0, it would have come out by now.
    now_ += 1h;
    EXPECT_EQ(read(), 0);
  }
}

TEST_F(Metrics, ExportsAPromotedValueWithItsOwnTimeFromTheNextExportOn)
{
  registry_.SetFloatValue("m", 5, MetricsUpdatePolicy_MaxOver10Seconds);
  registry_.SetFloatValue("m", 2.5f);
  now_ += 11s;
  // The 5 has run out and 2.5 takes its place. The export that finds this out still prints the old
  // time, and the next one prints the time of the change.
  EXPECT_EQ(Export(), "m 2.5 1000000\n");
  EXPECT_EQ(Export(), "m 2.5 1011000\n");
}

TEST_F(Metrics, KeepsTheTypeAndPolicyOfTheFirstUse)
{
  registry_.IncrementIntegerValue("i", 4);
  registry_.SetFloatValue("i", 2.5f, MetricsUpdatePolicy_MaxOver1Minute);
  // Halves are rounded away from zero: 2.5 gives 3, and -2.5 below gives -3.
  EXPECT_EQ(Read("i"), "3");
  registry_.SetFloatValue("i", -2.5f);
  // None of these has a 64-bit integer: 0x1p63 is one more than the largest. The call throws and
  // the former value stays.
  for (const float unfit : {NAN, INFINITY, 0x1p63f})
  {
    EXPECT_THROW(registry_.SetFloatValue("i", unfit), boost::math::rounding_error);
  }
  EXPECT_EQ(Read("i"), "-3");
  EXPECT_EQ(registry_.GetDataType("i"), MetricsDataType_Integer);
  EXPECT_EQ(registry_.GetUpdatePolicy("i"), MetricsUpdatePolicy_Directly);

  registry_.SetFloatValue("f", 0.5f, MetricsUpdatePolicy_MinOver1Minute);
  // 16777217 is 2^24 + 1, which a float cannot hold, so the value becomes -16777216. Being lower
  // than 0.5, it is shown at once.
  registry_.SetIntegerValue("f", -16777217);
  EXPECT_EQ(Read("f"), "-16777216");
  EXPECT_EQ(registry_.GetDataType("f"), MetricsDataType_Float);
  EXPECT_EQ(registry_.GetUpdatePolicy("f"), MetricsUpdatePolicy_MinOver1Minute);
}

TEST_F(Metrics, IncrementsAndInitialValuesBypassThePolicy)
{
  registry_.Register("m", MetricsUpdatePolicy_MaxOver1Minute, MetricsDataType_Integer);
  registry_.IncrementIntegerValue("m", 9);
  registry_.IncrementIntegerValue("m", -2);
  // 9 - 2 = 7, where the maximum policy would have kept showing 9.
  EXPECT_EQ(Read("m"), "7");
  registry_.SetInitialValue("m", 1);
  EXPECT_EQ(Read("m"), "1");
  // 1 is already there, so the sum would overflow and stays at the largest integer instead.
  registry_.IncrementIntegerValue("m", INT64_MAX);
  EXPECT_EQ(Read("m"), "9223372036854775807");

  registry_.SetFloatValue("f", 0.5f, MetricsUpdatePolicy_MinOver1Minute);
  registry_.IncrementIntegerValue("f", 2);
  EXPECT_EQ(Read("f"), "2.5");
}

TEST_F(Metrics, RefusesMisuse)
{
  registry_.SetIntegerValue("m", 1);
  // The first use above has already registered the metric, with no explicit call.
  EXPECT_RAISES(registry_.Register("m", MetricsUpdatePolicy_Directly, MetricsDataType_Integer),
                ErrorCode_BadSequenceOfCalls, "Cannot register twice the same metrics: m");
  EXPECT_RAISES(registry_.Register("x", MetricsUpdatePolicy_Directly, MetricsDataType(2)),
                ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(registry_.GetDataType("x"), ErrorCode_InexistentItem);
  EXPECT_RAISES(registry_.GetUpdatePolicy("x"), ErrorCode_InexistentItem);
  EXPECT_RAISES(registry_.SetIntegerValue("y", 1, MetricsUpdatePolicy(5)), ErrorCode_NotImplemented,
                "Unsupported metrics policy");
}

TEST_F(Metrics, KeepsItsValuesButIgnoresUpdatesWhileDisabled)
{
  registry_.SetIntegerValue("kept", 1);
  registry_.SetEnabled(false);
  registry_.SetIntegerValue("kept", 2);
  registry_.SetFloatValue("a", 2);
  registry_.IncrementIntegerValue("b", 2);
  registry_.SetInitialValue("c", 2);
  MetricsRegistry::SharedMetrics shared(registry_, "shared", MetricsUpdatePolicy_Directly);
  // The total is kept in the helper even while nothing is published, which is why adding 1 later
  // gives 6.
  shared.Add(5);
  {
    // Started while the registry is disabled, the timer publishes nothing, even though the
    // registry is enabled again before the scope ends.
    const MetricsRegistry::Timer timer(registry_, "timer");
    EXPECT_EQ(Export(), "");
    registry_.SetEnabled(true);
  }
  shared.Add(1);
  EXPECT_EQ(Export(), "kept 1 1000000\n"
                      "shared 6 1000000\n");
}

TEST_F(Metrics, ScopesPublishTheirDurationAndTheirPresence)
{
  MetricsRegistry::SharedMetrics busy(registry_, "busy", MetricsUpdatePolicy_Directly);
  MetricsRegistry::SharedMetrics idle(registry_, "idle", MetricsUpdatePolicy_Directly);
  idle.SetInitialValue(4);
  {
    const MetricsRegistry::Timer timer(registry_, "duration");
    const MetricsRegistry::ActiveCounter counter(busy);
    const MetricsRegistry::AvailableResourcesDecounter decounter(idle);
    // The duration is missing, as it is published only when the timer's scope ends.
    EXPECT_EQ(Export(), "busy 1 1000000\n"
                        "idle 3 1000000\n");
    // 25.9 ms is cut to 25, both in the duration and in the times.
    now_ += 25900us;
  }
  EXPECT_EQ(Export(), "busy 0 1000025\n"
                      "duration 25 1000025\n"
                      "idle 4 1000025\n");
  EXPECT_EQ(registry_.GetUpdatePolicy("duration"), MetricsUpdatePolicy_MaxOver10Seconds);
}

TEST_F(Metrics, LosesNoUpdateBetweenThreads)
{
  MetricsRegistry::SharedMetrics shared(registry_, "shared", MetricsUpdatePolicy_Directly);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
  {
    threads.emplace_back(
        [&]
        {
          for (int i = 0; i < 500; i++)
          {
            // Changes nothing here, but makes the threads compete for the switch as well as for
            // the values.
            registry_.SetEnabled(true);
            registry_.IncrementIntegerValue("count", 1);
            shared.Add(2);
            Export();
          }
        });
  }
  for (std::thread& thread : threads)
  {
    thread.join();
  }
  // 4 threads times 500 rounds give 2000, and twice that for the steps of 2.
  EXPECT_EQ(Read("count"), "2000");
  EXPECT_EQ(Read("shared"), "4000");
}
}  // namespace
}  // namespace Tessark
