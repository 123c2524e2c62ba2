// The built plugin in the substitute host, through both callbacks: the first frames are decoded,
// and the file is transcoded into each syntax that the plugin writes. Besides a crash, a finding is
// an answer that breaks a callback's contract, a leak or misuse of the host, and a lossless
// transcode whose first frame does not decode to the source's pixels, but for the samples of a
// lossy stream that overshoot Bits Stored, which the new file holds at the end of its range.

#include "Tests/Host/SubstituteHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Tessark::Testing;

namespace
{
enum class Kind
{
  Native,
  Lossless,
  Lossy
};

struct Target
{
  const char* uid;
  Kind kind;
};

const Target TARGETS[] = {
    {"1.2.840.10008.1.2", Kind::Native},        {"1.2.840.10008.1.2.1", Kind::Native},
    {"1.2.840.10008.1.2.1.99", Kind::Native},   {"1.2.840.10008.1.2.2", Kind::Native},
    {"1.2.840.10008.1.2.5", Kind::Lossless},    {"1.2.840.10008.1.2.4.50", Kind::Lossy},
    {"1.2.840.10008.1.2.4.51", Kind::Lossy},    {"1.2.840.10008.1.2.4.57", Kind::Lossless},
    {"1.2.840.10008.1.2.4.70", Kind::Lossless}, {"1.2.840.10008.1.2.4.80", Kind::Lossless},
    {"1.2.840.10008.1.2.4.81", Kind::Lossy},    {"1.2.840.10008.1.2.4.90", Kind::Lossless},
    {"1.2.840.10008.1.2.4.91", Kind::Lossy},    {"1.2.840.10008.1.2.4.92", Kind::Lossless},
    {"1.2.840.10008.1.2.4.93", Kind::Lossy},
};

// A later frame of a file that holds several is a hit of the decoder cache.
constexpr uint32_t FRAMES_DECODED = 3;

// Never destroyed, since libFuzzer may end the process from any thread.
SubstituteHost* host = nullptr;

void Require(bool condition, const std::string& what)
{
  if (!condition)
  {
    std::cout << "Finding: " << what << std::endl;
    std::abort();
  }
}

void RequireKnownCode(TessarkPluginErrorCode code, const std::string& call)
{
  Require(code == TessarkPluginErrorCode_Success || code == TessarkPluginErrorCode_Plugin,
          call + " answered the code " + std::to_string(code));
}

void RequireNoProblem()
{
  std::string problems;
  for (const std::string& problem : host->GetProblems())
  {
    problems += "\n  " + problem;
  }
  Require(problems.empty(), "the host reports" + problems);
}

std::optional<Picture> DecodeFirstFrames(std::string_view dicom, const std::string& name)
{
  std::optional<Picture> first;
  for (uint32_t frame = 0; frame < FRAMES_DECODED; frame++)
  {
    Decoded decoded = host->Decode(dicom, frame);
    RequireKnownCode(decoded.code, "decoding frame " + std::to_string(frame) + " of " + name);
    if (decoded.code != TessarkPluginErrorCode_Success)
    {
      break;
    }
    if (frame == 0)
    {
      first = std::move(decoded.picture);
    }
  }
  return first;
}

std::string Describe(const Picture& picture)
{
  return "format " + std::to_string(picture.format) + ", " + std::to_string(picture.width) + " x " +
         std::to_string(picture.height) + ", " + std::to_string(picture.pixels.size()) + " bytes";
}

// A native file holds YBR_FULL as RGB, converted by another formula than the decoder's, so that
// its samples may differ by one.
bool IsSamePicture(const Picture& source, const Picture& result, Kind kind)
{
  if (source.format != result.format || source.width != result.width ||
      source.height != result.height || source.pixels.size() != result.pixels.size())
  {
    return false;
  }
  if (kind != Kind::Native || source.format != TessarkPluginPixelFormat_RGB24)
  {
    return source.pixels == result.pixels;
  }
  return std::equal(source.pixels.begin(), source.pixels.end(), result.pixels.begin(),
                    [](char a, char b) { return std::abs(uint8_t(a) - uint8_t(b)) <= 1; });
}

std::vector<int64_t> LoadSamples(const Picture& picture)
{
  const bool isWide = picture.format == TessarkPluginPixelFormat_Grayscale16 ||
                      picture.format == TessarkPluginPixelFormat_SignedGrayscale16 ||
                      picture.format == TessarkPluginPixelFormat_RGB48;
  std::vector<int64_t> samples;
  for (size_t i = 0; i + (isWide ? 2 : 1) <= picture.pixels.size(); i += isWide ? 2 : 1)
  {
    uint16_t word = 0;
    std::memcpy(&word, picture.pixels.data() + i, isWide ? 2 : 1);
    samples.push_back(picture.format == TessarkPluginPixelFormat_SignedGrayscale16
                          ? int64_t{static_cast<int16_t>(word)}
                          : int64_t{word});
  }
  return samples;
}

// Whether the result is the source with each sample limited to the range of one number of bits,
// unsigned or signed as the format is. The bounds are those that the samples that differ reveal.
bool IsClampedSource(const Picture& source, const Picture& result)
{
  if (source.format != result.format || source.width != result.width ||
      source.height != result.height || source.pixels.size() != result.pixels.size())
  {
    return false;
  }
  const std::vector<int64_t> before = LoadSamples(source);
  const std::vector<int64_t> after = LoadSamples(result);
  std::optional<int64_t> highest;
  std::optional<int64_t> lowest;
  for (size_t i = 0; i < before.size(); i++)
  {
    if (before[i] != after[i])
    {
      std::optional<int64_t>& bound = before[i] > after[i] ? highest : lowest;
      if (bound && *bound != after[i])
      {
        return false;
      }
      bound = after[i];
    }
  }
  if (!highest && !lowest)
  {
    return false;
  }

  // The range of n bits is 0 to 2^n - 1, or -2^(n - 1) to 2^(n - 1) - 1.
  const bool isSigned = source.format == TessarkPluginPixelFormat_SignedGrayscale16;
  const int64_t top = highest ? *highest : -*lowest - 1;
  if (top < (isSigned ? 0 : 1) || (top & (top + 1)) != 0 ||
      (lowest && (!isSigned || *lowest != -top - 1)))
  {
    return false;
  }
  const int64_t bottom = isSigned ? -top - 1 : 0;
  for (size_t i = 0; i < before.size(); i++)
  {
    if (after[i] != std::clamp(before[i], bottom, top))
    {
      return false;
    }
  }
  return true;
}

void RequireSamePicture(const Picture& source, const std::optional<Picture>& result,
                        const Target& target)
{
  const std::string call = std::string("transcoding into ") + target.uid;
  Require(result.has_value(), call + " gave a file whose first frame does not decode");
  Require(IsSamePicture(source, *result, target.kind) || IsClampedSource(source, *result),
          call + " altered the first frame: " + Describe(source) + " became " + Describe(*result));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  HostSettings settings;
  settings.keepLog = false;
  host = new SubstituteHost(settings);
  host->Load();
  Require(host->Initialize() == 0 && host->HasDecoder() && host->HasTranscoder(),
          "the plugin does not start");
  return 0;
}

// The input is a whole file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view dicom(reinterpret_cast<const char*>(data), size);
  const std::optional<Picture> source = DecodeFirstFrames(dicom, "the source");

  for (const Target& target : TARGETS)
  {
    const std::string call = std::string("transcoding into ") + target.uid;
    const Transcoded transcoded = host->Transcode(dicom, {target.uid});
    RequireKnownCode(transcoded.code, call);
    if (transcoded.code != TessarkPluginErrorCode_Success || target.kind == Kind::Lossy || !source)
    {
      continue;
    }
    const std::optional<Picture> result = DecodeFirstFrames(transcoded.dicom, "the result");
    RequireSamePicture(*source, result, target);
  }
  RequireNoProblem();
  return 0;
}
