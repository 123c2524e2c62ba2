/*
 * Reads the options, registers the cases and runs those that are selected. Registration only
 * records a row; its inputs are made when it runs, inside the same try block. The exit status is 2
 * for a bad option, 1 for an exception and 0 otherwise.
 */
#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Sources/Logging.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <string_view>

using namespace Tessark;
using namespace Tessark::Benchmarks;

namespace
{
constexpr std::string_view ROUNDS_OPTION = "--rounds=";
constexpr std::string_view LARGE_OPTION = "--large";
constexpr int32_t DEFAULT_ROUNDS = 15;

// Zero and negative counts are refused, but may already be in `rounds` by then, so the caller must
// not go on after false.
bool ParseRounds(int32_t& rounds, std::string_view option)
{
  return Toolbox::StartsWith(option, ROUNDS_OPTION) &&
         SerializationToolbox::ParseInteger32(rounds, option.substr(ROUNDS_OPTION.size())) &&
         rounds > 0;
}

void PrintHelp()
{
  std::cout << "Rounds of each timed case, " << DEFAULT_ROUNDS << " by default: " << ROUNDS_OPTION
            << "<count>\n"
            << "Also the cases that need some GiB of memory: " << LARGE_OPTION << "\n";
  benchmark::PrintDefaultHelp();
}
}  // namespace

// A missed target is shown, but is no failure: it may be the machine's doing.
int main(int argc, char** argv)
{
  Logging::Initialize();
  // Takes the library's own options out of argv, so that the loop below only meets the others.
  benchmark::Initialize(&argc, argv, PrintHelp);

  int32_t rounds = DEFAULT_ROUNDS;
  bool withLarge = false;
  for (int i = 1; i < argc; i++)
  {
    // Compares the text, not the pointers, as one side is a string_view.
    if (argv[i] == LARGE_OPTION)
    {
      withLarge = true;
    }
    else if (!ParseRounds(rounds, argv[i]))
    {
      std::cerr << "Bad option " << argv[i] << ", see --help\n";
      return 2;
    }
  }

  try
  {
    RegisterSpeedCases(rounds);
    RegisterMemoryCases(withLarge);
    RegisterRecencyIndexCases(rounds);
    RegisterBombCases(withLarge);
    RunComparisons();
    return 0;
  }
  catch (const TessarkException& e)
  {
    std::cerr << e.What() << ": " << e.GetDetails() << '\n';
  }
  catch (const std::exception& e)
  {
    std::cerr << e.what() << '\n';
  }
  return 1;
}
