#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Tessark::Benchmarks
{
// Does the work once and gives its figure.
using Measurement = std::function<double()>;

struct Contenders
{
  Measurement subject;
  Measurement floor;
};

// A row of the table: what a subject costs, against a floor that is measured beside it.
struct Comparison
{
  enum Goal
  {
    AtMost,
    AtLeast
  };

  std::string name;
  std::string unit;
  Goal goal;
  double targetRatio;

  // Only called when the row is selected. Failures, here or in a measurement, are exceptions.
  std::function<Contenders()> prepare;
};

// Registers the row with Google Benchmark. Each round measures subject, floor, floor, subject, so
// that a drift of the machine and the order of the two both cancel out. The ratio is the median
// over the rounds, which a burst of other work does not move.
void Register(const Comparison& comparison, int rounds);

// Prints a table of the registered rows that Google Benchmark's options select.
void RunComparisons();

template <typename Work>
double Milliseconds(Work&& work)
{
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace Tessark::Benchmarks
