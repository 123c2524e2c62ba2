#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Benchmarks/Instances.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TemporaryFile.h"

#include <memory>
#include <string>

namespace Tessark::Benchmarks
{
namespace
{
// Each figure comes from a new process, whose heap holds nothing that earlier work has freed.
Contenders PrepareProbes(const std::string& dicom, const std::string& task)
{
  const auto input = std::make_shared<TemporaryFile>();
  input->Write(dicom);

  const auto measure = [&](const char* side) -> Measurement
  {
    return [=]
    {
      TemporaryFile output;
      SystemToolbox::ExecuteSystemCommand(
          TESSARK_MEMORY_PROBE, {side, task, input->GetPath().string(), output.GetPath().string()});
      std::string bytes;
      output.Read(bytes);
      return std::stod(bytes) / (1024 * 1024);
    };
  };
  return {measure("plugin"), measure("floor")};
}

void RegisterPeak(const std::string& name, const Syntax& source, const std::string& task)
{
  // One round is enough, as other work on the machine does not change these figures.
  Register({name, "MiB", Comparison::AtMost, 1.1,
            [=] { return PrepareProbes(MakeInstance(source, RADIOGRAPH), task); }},
           1);
}
}  // namespace

void RegisterMemoryCases()
{
  for (const Syntax& syntax : CODECS)
  {
    RegisterPeak(std::string("memory/decode/") + syntax.name, syntax, "decode");
  }
  for (const Syntax& syntax : CODECS)
  {
    RegisterPeak(std::string("memory/transcode/") + syntax.name, UNCOMPRESSED, syntax.uid);
  }
}
}  // namespace Tessark::Benchmarks
