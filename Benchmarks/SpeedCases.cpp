#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Benchmarks/Floor.h"
#include "Benchmarks/Instances.h"
#include "Benchmarks/LoadedPlugin.h"
#include "Benchmarks/Require.h"

#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <vector>

namespace Tessark::Benchmarks
{
namespace
{
constexpr std::size_t THREADS = 8;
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
Contenders PrepareDecoding(const Syntax& syntax)
{
  const Instances instances = MakeInstances(syntax, RADIOGRAPH, 2);
  const auto measure = [&](const Decoder& decode) -> Measurement
  {
    return [=, turn = std::size_t(0)]() mutable
    { return Milliseconds([&] { decode(instances[turn++ % 2]); }); };
  };
  return {measure(LoadCheckedDecoder(instances)), measure(Floor::Decode)};
}

Contenders PrepareTranscoding(const Syntax& syntax)
{
  const std::string source = MakeInstance(UNCOMPRESSED, RADIOGRAPH);
  const auto plugin = std::make_shared<LoadedPlugin>();
  const std::string answer = plugin->Transcode(source, syntax.uid);
  Require(answer.find(syntax.uid) != std::string::npos, "The plugin writes another syntax");
  Require(Floor::Decode(answer) == Floor::Decode(source), WRONG_PIXELS);

  return {[=] { return Milliseconds([&] { plugin->Transcode(source, syntax.uid); }); },
          [=] { return Milliseconds([&] { Floor::Transcode(source, syntax.uid); }); }};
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
  const auto registerTime = [&](const std::string& name, std::function<Contenders()> prepare) {
    Register({name, "ms", Comparison::AtMost, 1.05, std::move(prepare)}, rounds);
  };

  for (const Syntax& syntax : CODECS)
  {
    registerTime(std::string("decode/") + syntax.name, [=] { return PrepareDecoding(syntax); });
  }
  for (const Syntax& syntax : CODECS)
  {
    registerTime(std::string("transcode/") + syntax.name,
                 [=] { return PrepareTranscoding(syntax); });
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
