/*
 * Turns each comparison into a Google Benchmark run and prints it as a table row. Measure does the
 * preparation once, collects the figures of each round and leaves their medians in the state's
 * counters. PrintRow reads those counters back by name, so the names in both must agree. The
 * library's own timings are not used, only the figures that the contenders return.
 */
#include "Benchmarks/Comparison.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace Tessark::Benchmarks
{
namespace
{
// Interpolates between the two nearest ranks. For 1, 2, 4, 8 and a fraction of 0.75 the position
// is 2.25, which gives 4 + 0.25 * (8 - 4) = 5. The values must not be empty, as size() - 1 would
// wrap around.
double GetQuantile(std::vector<double> values, double fraction)
{
  std::sort(values.begin(), values.end());
  const double position = fraction * (values.size() - 1);
  const std::size_t below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (position - below) * (values[above] - values[below]);
}

void Measure(benchmark::State& state, const Comparison& comparison)
{
  const Contenders contenders = comparison.prepare();

  std::vector<double> subjects, floors, ratios;
  while (state.KeepRunning())
  {
    double subject = contenders.subject();
    double floor = contenders.floor();
    floor += contenders.floor();
    subject += contenders.subject();

    subjects.push_back(subject / 2);
    floors.push_back(floor / 2);
    ratios.push_back(subject / floor);
  }

  state.SetLabel(comparison.unit);
  state.counters["subject"] = GetQuantile(subjects, 0.5);
  state.counters["floor"] = GetQuantile(floors, 0.5);
  // The median of the rounds' ratios, not the ratio of the two medians, so it can differ from what
  // the printed figures give.
  state.counters["ratio"] = GetQuantile(ratios, 0.5);
  state.counters["spread"] = (GetQuantile(ratios, 0.75) - GetQuantile(ratios, 0.25)) / 2;
  state.counters["target"] = comparison.targetRatio;
  state.counters["at_most"] = comparison.goal == Comparison::AtMost;
}

class TableReporter : public benchmark::BenchmarkReporter
{
public:
  bool ReportContext(const Context& context) override
  {
    std::printf("%d processors\n", context.cpu_info.num_cpus);
    std::printf("\n%-32s %10s %10s %-8s %6s %7s  %s\n", "Case", "Measured", "Floor", "", "Ratio",
                "Spread", "Target");
    // With false, the library would run no benchmark.
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs)
    {
      // When the library repeats runs, only the median of its aggregates gets a row.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
      {
        PrintRow(run);
      }
    }
  }

  void Finalize() override
  {
    std::puts("\nMedians over the rounds; the spread is half the ratio's interquartile range.\n"
              "Floors: GDCM called directly, with the host's MD5 when decoding; for a further\n"
              "frame, the MD5 and one copy; for memory, GDCM's peak plus the answer; for the\n"
              "recency index of 100,000 entries, one of 1,000.");
  }

private:
  static void PrintRow(const Run& run)
  {
    const auto get = [&](const char* counter) { return run.counters.at(counter).value; };
    const bool atMost = get("at_most") != 0;
    const bool met = atMost ? get("ratio") <= get("target") : get("ratio") >= get("target");
    const std::string name = run.run_name.function_name + " " + run.aggregate_name;

    std::printf("%-32s %10.1f %10.1f %-8s %6.3f ", name.c_str(), get("subject"), get("floor"),
                run.report_label.c_str(), get("ratio"));
    if (run.iterations > 1)
    {
      std::printf("%7.3f", get("spread"));
    }
    else
    {
      std::printf("%7s", "-");
    }
    std::printf("  %s %.2f  %s\n", atMost ? "<=" : ">=", get("target"), met ? "met" : "MISSED");
    std::fflush(stdout);
  }
};
}  // namespace

void Register(const Comparison& comparison, int rounds)
{
  // A fixed count of iterations keeps the library from choosing its own, so one pass of Measure's
  // loop is one round.
  benchmark::RegisterBenchmark(comparison.name.c_str(), Measure, comparison)->Iterations(rounds);
}

void RunComparisons()
{
  TableReporter table;
  benchmark::RunSpecifiedBenchmarks(&table);
}
}  // namespace Tessark::Benchmarks
