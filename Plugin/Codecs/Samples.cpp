#include "Plugin/Codecs/Samples.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace TessarkPlugins
{
namespace
{
// Calls `action` with a value of the unsigned type of that size, so that its loop is compiled for
// each size.
template <typename Action>
auto WithSampleType(size_t size, Action action)
{
  return size == 1 ? action(uint8_t{}) : size == 2 ? action(uint16_t{}) : action(uint32_t{});
}

template <typename Sample>
Sample Load(const char* samples, size_t index)
{
  Sample sample;
  std::memcpy(&sample, samples + index * sizeof(Sample), sizeof(Sample));
  return sample;
}

template <typename Sample>
void Store(char* samples, size_t index, Sample sample)
{
  std::memcpy(samples + index * sizeof(Sample), &sample, sizeof(Sample));
}

template <typename Function>
void TransformSamples(char* frame, const PixelDescription& pixels, Function function)
{
  const auto transform = [frame, function, count = pixels.GetSamplesPerFrame()](auto type)
  {
    using Sample = decltype(type);
    for (size_t i = 0; i < count; i++)
    {
      Store<Sample>(frame, i, function(Load<Sample>(frame, i)));
    }
  };
  WithSampleType(pixels.GetSampleSize(), transform);
}

uint32_t LoadAnySize(const char* samples, size_t index, size_t size)
{
  return WithSampleType(
      size, [=](auto type) -> uint32_t { return Load<decltype(type)>(samples, index); });
}

// Fills each sample of a frame from the sample of `source` that `locate(pixel, channel)` names.
template <typename Locate>
void GatherSamples(char* frame, const char* source, const PixelDescription pixels, Locate locate)
{
  const auto gather = [=](auto type)
  {
    for (size_t pixel = 0; pixel < pixels.GetPixelsPerFrame(); pixel++)
    {
      for (size_t channel = 0; channel < pixels.samplesPerPixel; channel++)
      {
        Store(frame, pixel * pixels.samplesPerPixel + channel,
              Load<decltype(type)>(source, locate(pixel, channel)));
      }
    }
  };
  WithSampleType(pixels.GetSampleSize(), gather);
}
// A function that keeps the low `bitsCount` bits of a sample, and fills the others with its sign.
auto KeepingBits(unsigned bitsCount, bool isSigned)
{
  const uint32_t mask = bitsCount < 32 ? (1u << bitsCount) - 1 : UINT32_MAX;
  const uint32_t sign = isSigned ? 1u << (bitsCount - 1) : 0;
  return [=](uint32_t sample) { return ((sample & mask) ^ sign) - sign; };
}

// The values that Bits Stored holds, as the sign has them.
class BitsStoredRange
{
public:
  explicit BitsStoredRange(const PixelDescription& pixels) :
    lowest_(pixels.isSigned ? -(int64_t{1} << (pixels.bitsStored - 1)) : 0),
    highest_(pixels.isSigned ? -lowest_ - 1 : (int64_t{1} << pixels.bitsStored) - 1),
    sign_(pixels.isSigned ? int64_t{1} << (8 * pixels.GetSampleSize() - 1) : 0)
  {
  }

  // A signed sample fills its whole size with its sign (see ClearUnusedBits).
  int64_t ToValue(uint32_t sample) const { return (int64_t{sample} ^ sign_) - sign_; }

  int64_t Clamp(int64_t value) const { return std::clamp(value, lowest_, highest_); }

private:
  int64_t lowest_;
  int64_t highest_;
  int64_t sign_;
};

uint64_t Distance(int64_t a, int64_t b)
{
  return static_cast<uint64_t>(std::abs(a - b));
}

// Whole samples, shifted by a constant, make a loop that the compiler vectorises; single bytes read
// at a stride known only at run time do not.
template <typename Sample, size_t SAMPLES_PER_PIXEL, unsigned BYTE>
void CopyBytesOfSamples(char* plane, const char* frame, size_t pixelsCount, size_t channel)
{
  for (size_t i = 0; i < pixelsCount; i++)
  {
    const Sample sample = Load<Sample>(frame, i * SAMPLES_PER_PIXEL + channel);
    plane[i] = static_cast<char>(sample >> 8 * BYTE);
  }
}

// The loop above would gather single bytes here: eight pixels are read as three 64-bit words
// instead, from whose bytes every third is shifted into place.
void CopyBytesOfByteTriples(char* plane, const char* frame, size_t pixelsCount, size_t channel)
{
  constexpr size_t BLOCK = 8;
  const char* source = frame + channel;
  size_t i = 0;
  // The words of a block reach up to two bytes into the pixel after it, which must exist.
  for (; i + BLOCK < pixelsCount; i += BLOCK)
  {
    const char* block = source + 3 * i;
    const uint64_t words[] = {Load<uint64_t>(block, 0), Load<uint64_t>(block, 1),
                              Load<uint64_t>(block, 2)};
    uint64_t bytes = 0;
    for (unsigned j = 0; j < BLOCK; j++)
    {
      bytes |= (words[3 * j / 8] >> 8 * (3 * j % 8) & 0xff) << 8 * j;
    }
    Store(plane, i / BLOCK, bytes);
  }
  for (; i < pixelsCount; i++)
  {
    plane[i] = source[3 * i];
  }
}

// The loop for one byte of the samples of one layout.
struct BytePlaneCopier
{
  size_t sampleSize;
  unsigned samplesPerPixel;
  size_t byte;
  void (*copy)(char* plane, const char* frame, size_t pixelsCount, size_t channel);
};

// Pixels of three 4-byte samples have none: vectorised, their loop is slower than the general one.
constexpr BytePlaneCopier BYTE_PLANE_COPIERS[] = {
    {1, 1, 0, CopyBytesOfSamples<uint8_t, 1, 0>},  {2, 1, 0, CopyBytesOfSamples<uint16_t, 1, 0>},
    {2, 1, 1, CopyBytesOfSamples<uint16_t, 1, 1>}, {4, 1, 0, CopyBytesOfSamples<uint32_t, 1, 0>},
    {4, 1, 1, CopyBytesOfSamples<uint32_t, 1, 1>}, {4, 1, 2, CopyBytesOfSamples<uint32_t, 1, 2>},
    {4, 1, 3, CopyBytesOfSamples<uint32_t, 1, 3>}, {1, 3, 0, CopyBytesOfByteTriples},
    {2, 3, 0, CopyBytesOfSamples<uint16_t, 3, 0>}, {2, 3, 1, CopyBytesOfSamples<uint16_t, 3, 1>},
};
}  // namespace

void ClearUnusedBits(char* frame, const PixelDescription& pixels, unsigned bitsCount)
{
  if (bitsCount < pixels.bitsAllocated)
  {
    TransformSamples(frame, pixels, KeepingBits(bitsCount, pixels.isSigned));
  }
}

uint32_t GetLargestSample(const char* frame, const PixelDescription& pixels)
{
  const auto measure = [frame, count = pixels.GetSamplesPerFrame()](auto type)
  {
    decltype(type) largest = 0;
    for (size_t i = 0; i < count; i++)
    {
      largest = std::max(largest, Load<decltype(type)>(frame, i));
    }
    return uint32_t{largest};
  };
  return WithSampleType(pixels.GetSampleSize(), measure);
}

void ClampToBitsStored(char* frame, const PixelDescription& pixels)
{
  const BitsStoredRange range(pixels);
  TransformSamples(frame, pixels,
                   [&range](uint32_t sample)
                   { return static_cast<uint32_t>(range.Clamp(range.ToValue(sample))); });
}

uint64_t MeasureOvershoot(const char* frame, const PixelDescription& pixels)
{
  const BitsStoredRange range(pixels);
  const auto measure = [&](auto type)
  {
    uint64_t farthest = 0;
    for (size_t i = 0; i < pixels.GetSamplesPerFrame(); i++)
    {
      const int64_t value = range.ToValue(Load<decltype(type)>(frame, i));
      farthest = std::max(farthest, Distance(value, range.Clamp(value)));
    }
    return farthest;
  };
  return WithSampleType(pixels.GetSampleSize(), measure);
}

void WidenSamples(char* frame, const PixelDescription& pixels, size_t narrowSize)
{
  const size_t size = pixels.GetSampleSize();
  for (size_t i = pixels.GetSamplesPerFrame(); narrowSize < size && i-- > 0;)
  {
    const uint32_t sample = LoadAnySize(frame, i, narrowSize);
    std::memcpy(frame + i * size, &sample, size);
  }
}

void InterleavePlanes(char* frame, std::string_view planes, const PixelDescription& pixels)
{
  GatherSamples(frame, planes.data(), pixels,
                [planeSize = pixels.GetPixelsPerFrame()](size_t pixel, size_t channel)
                { return channel * planeSize + pixel; });
}

void RepeatChrominance(char* frame, std::string_view pairs, const PixelDescription& pixels)
{
  GatherSamples(frame, pairs.data(), pixels,
                [](size_t pixel, size_t channel)
                { return pixel / 2 * 4 + (channel == 0 ? pixel % 2 : channel + 1); });
}

void ApplyPalette(char* target, const char* frame, const PixelDescription& pixels,
                  const Palette& palette)
{
  const auto apply = [=, &palette](auto type)
  {
    for (size_t i = 0; i < pixels.GetPixelsPerFrame(); i++)
    {
      const auto& colour = palette.colours[LoadAnySize(frame, i, pixels.GetSampleSize())];
      for (size_t channel = 0; channel < colour.size(); channel++)
      {
        Store<decltype(type)>(target, i * colour.size() + channel, colour[channel]);
      }
    }
  };
  WithSampleType(palette.bitsPerChannel / 8, apply);
}

void CopyBytePlane(char* plane, const char* frame, const PixelDescription& pixels, size_t channel,
                   size_t byte)
{
  const size_t count = pixels.GetPixelsPerFrame();
  const auto copier = std::find_if(std::begin(BYTE_PLANE_COPIERS), std::end(BYTE_PLANE_COPIERS),
                                   [&](const BytePlaneCopier& candidate)
                                   {
                                     return candidate.sampleSize == pixels.GetSampleSize() &&
                                            candidate.samplesPerPixel == pixels.samplesPerPixel &&
                                            candidate.byte == byte;
                                   });
  if (copier != std::end(BYTE_PLANE_COPIERS))
  {
    copier->copy(plane, frame, count, channel);
    return;
  }

  const char* source = frame + channel * pixels.GetSampleSize() + byte;
  const size_t pixelSize = pixels.GetPixelSize();
  for (size_t i = 0; i < count; i++)
  {
    plane[i] = source[i * pixelSize];
  }
}

void ReverseWords(char* bytes, size_t size, size_t wordSize)
{
  for (size_t i = 0; i + wordSize <= size; i += wordSize)
  {
    std::reverse(bytes + i, bytes + i + wordSize);
  }
}
}  // namespace TessarkPlugins
