#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Benchmarks/Instances.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TemporaryFile.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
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

// Deflated, a nearly blank image is about a hundredth of its size, which the plugin's check
// accepts.
std::string MakeSparseDeflatedInstance(uint16_t side, unsigned framesCount)
{
  std::string pixels(size_t{2} * side * side * framesCount, '\0');
  std::minstd_rand random;
  for (size_t i = 0; i < pixels.size(); i += 512)
  {
    pixels[i] = static_cast<char>(random());
  }
  return Testing::Instance(Testing::DEFLATED)
      .SetSize(side, side)
      .SetBits(16, 16)
      .Set(Testing::NUMBER_OF_FRAMES, "IS", std::to_string(framesCount))
      .SetPixels(pixels, "OW");
}

// One round is enough, as other work on the machine does not change these figures.
void RegisterPeak(const std::string& name, const std::function<std::string()>& makeInput,
                  const std::string& task)
{
  Register({name, "MiB", Comparison::AtMost, 1.1, [=] { return PrepareProbes(makeInput(), task); }},
           1);
}

// A deflated file of a few MiB whose dataset is nearly all one private value of 256 MiB, before a
// small image. Its floor is what no transcode can do without: the inflated dataset and the answer.
void RegisterInflatedValueCase()
{
  const auto prepare = []
  {
    std::string value(size_t{256} << 20, '\0');
    std::minstd_rand random;
    for (size_t i = 0; i < value.size(); i += 512)
    {
      value[i] = static_cast<char>(random());
    }
    Testing::Instance instance(Testing::DEFLATED);
    instance.Set(0x00090010, "LO", "VALUES").Set(0x00091001, "OB", value);
    value.clear();
    value.shrink_to_fit();

    const double inflated = static_cast<double>(instance.GetDataSet().size());
    const double answer =
        static_cast<double>(Testing::FileStart(Testing::EXPLICIT).size()) + inflated;
    Contenders contenders = PrepareProbes(instance, UNCOMPRESSED.uid);
    contenders.floor = [=] { return (inflated + answer) / (1024 * 1024); };
    return contenders;
  };
  Register({"memory/transcode/inflated-value", "MiB", Comparison::AtMost, 1.125, prepare}, 1);
}

std::function<std::string()> MakeRadiograph(const Syntax& syntax)
{
  return [=] { return MakeInstance(syntax, RADIOGRAPH); };
}
}  // namespace

void RegisterMemoryCases(bool withLarge)
{
  for (const Syntax& syntax : CODECS)
  {
    RegisterPeak(std::string("memory/decode/") + syntax.name, MakeRadiograph(syntax), "decode");
  }
  for (const Syntax& syntax : CODECS)
  {
    RegisterPeak(std::string("memory/transcode/") + syntax.name, MakeRadiograph(UNCOMPRESSED),
                 syntax.uid);
  }

  if (withLarge)
  {
    // A file of 4 MiB whose answer is 512 MiB, which GDCM itself needs 2.5 GiB to write.
    RegisterPeak(
        "memory/transcode/inflated", [] { return MakeSparseDeflatedInstance(1024, 256); },
        UNCOMPRESSED.uid);
    RegisterInflatedValueCase();
  }
}
}  // namespace Tessark::Benchmarks
