// Usage: MemoryProbe plugin|floor decode|<transfer syntax UID> <DICOM file> <result file>
//
// Decodes or transcodes the file once, and writes by how many bytes that raised the peak of the
// resident memory. The floor is also allowed the size of its answer, which a plugin must copy into
// memory of the host.

#include "Benchmarks/Floor.h"
#include "Benchmarks/LoadedPlugin.h"
#include "Benchmarks/Require.h"
#include "Sources/SystemToolbox.h"

#include <cstddef>
#include <fstream>
#include <string>

using namespace Tessark;
using namespace Tessark::Benchmarks;

namespace
{
// The peak that getrusage() tells is of no use: it starts at that of the parent process.
std::size_t ReadMemoryStatus(const std::string& field)
{
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;)
  {
  }

  std::size_t kibibytes = 0;
  Require(static_cast<bool>(status >> kibibytes), "The system does not report the memory in use");
  return kibibytes * 1024;
}
}  // namespace

int main(int argc, char** argv)
{
  Require(argc == 5, "Four arguments are expected");
  const std::string side = argv[1];
  const std::string task = argv[2];

  std::string dicom;
  SystemToolbox::ReadFile(dicom, argv[3]);
  LoadedPlugin plugin;  // Also for the floor, so that both start from the same state.

  const std::size_t before = ReadMemoryStatus("VmRSS:");
  std::size_t allowance = 0;
  if (side == "floor")
  {
    allowance = task == "decode" ? Floor::Decode(dicom).size() : Floor::Transcode(dicom, task);
  }
  else if (task == "decode")
  {
    plugin.Decode(dicom);
  }
  else
  {
    plugin.Transcode(dicom, task);
  }

  SystemToolbox::WriteFile(std::to_string(ReadMemoryStatus("VmHWM:") - before + allowance),
                           argv[4]);
  return 0;
}
