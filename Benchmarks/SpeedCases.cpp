#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Benchmarks/Floor.h"
#include "Benchmarks/Instances.h"
#include "Benchmarks/LoadedPlugin.h"
#include "Benchmarks/Require.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <vector>

namespace Tessark::Benchmarks
{
namespace
{
constexpr std::size_t THREADS = 8;
// A deflated file costs one inflate, as it costs GDCM, and beside it the check of the whole
// inflated dataset.
constexpr double DEFLATED_TARGET = 1.10;
constexpr const char* WRONG_PIXELS = "The plugin and GDCM give different pixels";

using Decoder = std::function<std::string(const std::string& dicom)>;
using Instances = std::vector<std::string>;

// Checking the plugin's answer also warms up both sides. It leaves the last instance in the cache.
Decoder LoadCheckedDecoder(const Instances& instances)
{
  const auto plugin = std::make_shared<LoadedPlugin>();
  Require(plugin->Decode(instances.back()) == Floor::Decode(instances.back()), WRONG_PIXELS);
  return [plugin](const std::string& dicom) { return plugin->Decode(dicom); };
}

// Two instances in turn, so that each misses the plugin's cache of one entry.
Contenders PrepareDecoding(const Instances& instances)
{
  const auto measure = [&](const Decoder& decode) -> Measurement
  {
    return [=, turn = std::size_t(0)]() mutable
    { return Milliseconds([&] { decode(instances[turn++ % 2]); }); };
  };
  return {measure(LoadCheckedDecoder(instances)), measure(Floor::Decode)};
}

Contenders PrepareTranscoding(const std::string& source, const Syntax& target)
{
  const auto plugin = std::make_shared<LoadedPlugin>();
  const std::string answer = plugin->Transcode(source, target.uid);
  Require(Testing::GetUid(answer, Testing::TRANSFER_SYNTAX_UID) == target.uid,
          "The plugin writes another syntax");
  Require(Floor::Decode(answer) == Floor::Decode(source), WRONG_PIXELS);

  return {[=] { return Milliseconds([&] { plugin->Transcode(source, target.uid); }); },
          [=] { return Milliseconds([&] { Floor::Transcode(source, target.uid); }); }};
}

// The floor is the host's MD5 of the file and one copy of the frame.
Contenders PrepareFurtherFrames()
{
  const auto dicom = std::make_shared<const std::string>(MakeInstance(JPEG_LS, CINE_LOOP));
  const auto plugin = std::make_shared<LoadedPlugin>();
  const auto fromPlugin = [=](uint32_t frame) { return plugin->Decode(*dicom, frame); };
  const auto fromFloor = [dicom, pixels = Floor::Decode(*dicom)](uint32_t frame)
  {
    Testing::SubstituteHost::ComputeMd5(*dicom);
    const std::size_t frameSize = pixels.size() / CINE_LOOP.frames;
    return pixels.substr(frame * frameSize, frameSize);
  };
  Require(fromPlugin(0) == fromFloor(0) && fromPlugin(1) == fromFloor(1), WRONG_PIXELS);

  const auto measure = [](auto getFrame) -> Measurement
  {
    return [=, frame = uint32_t(1)]() mutable
    {
      frame = (frame + 1) % CINE_LOOP.frames;
      return Milliseconds([&] { benchmark::DoNotOptimize(getFrame(frame).data()); });
    };
  };
  return {measure(fromPlugin), measure(fromFloor)};
}

// Each thread has two instances of its own, so that here too none is found in the cache.
void DecodeOnThreads(const Decoder& decode, const Instances& instances)
{
  const auto work = [&](std::size_t thread)
  {
    decode(instances[thread]);
    decode(instances[THREADS + thread]);
  };

  std::vector<std::future<void>> threads;
  for (std::size_t thread = 0; thread < THREADS; thread++)
  {
    threads.push_back(std::async(std::launch::async, work, thread));
  }
  for (std::future<void>& thread : threads)
  {
    thread.get();
  }
}

Contenders PrepareThreads(const Syntax& syntax)
{
  const Instances instances = MakeInstances(syntax, RADIOGRAPH, 2 * THREADS);
  const auto measure = [&](const Decoder& decode) -> Measurement
  {
    return [=]
    { return 1000 * instances.size() / Milliseconds([&] { DecodeOnThreads(decode, instances); }); };
  };
  return {measure(LoadCheckedDecoder(instances)), measure(Floor::Decode)};
}
}  // namespace

void RegisterSpeedCases(int rounds)
{
  const auto registerTime = [&](const std::string& name, std::function<Contenders()> prepare,
                                double target = 1.05) {
    Register({name, "ms", Comparison::AtMost, target, std::move(prepare)}, rounds);
  };

  for (const Syntax& syntax : CODECS)
  {
    registerTime(std::string("decode/") + syntax.name,
                 [=] { return PrepareDecoding(MakeInstances(syntax, RADIOGRAPH, 2)); });
  }
  for (const Texture& texture : TEXTURES)
  {
    registerTime(
        std::string("decode/deflated-") + texture.name,
        [=] { return PrepareDecoding(MakeDeflatedInstances(texture, 2)); }, DEFLATED_TARGET);
  }
  for (const Syntax& syntax : CODECS)
  {
    registerTime(std::string("transcode/") + syntax.name, [=]
                 { return PrepareTranscoding(MakeInstance(UNCOMPRESSED, RADIOGRAPH), syntax); });
  }
  // Into explicit VR little endian, where the inflate weighs most.
  for (const Texture& texture : TEXTURES)
  {
    registerTime(
        std::string("transcode/deflated-") + texture.name,
        [=] { return PrepareTranscoding(MakeDeflatedInstances(texture, 1).front(), UNCOMPRESSED); },
        DEFLATED_TARGET);
  }
  registerTime("further-frame", PrepareFurtherFrames);

  // The slowest codec, and the fastest, where waiting for a lock would weigh most.
  for (const Syntax& syntax : {JPEG_2000, RLE})
  {
    Register({std::to_string(THREADS) + "-threads/" + syntax.name, "images/s", Comparison::AtLeast,
              0.9, [=] { return PrepareThreads(syntax); }},
             rounds);
  }
}
}  // namespace Tessark::Benchmarks
