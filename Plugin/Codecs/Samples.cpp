#include "Plugin/Codecs/Samples.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
}  // namespace

void ClearUnusedBits(char* frame, const PixelDescription& pixels, unsigned bitsCount)
{
  if (bitsCount < pixels.bitsAllocated)
  {
    TransformSamples(frame, pixels, KeepingBits(bitsCount, pixels.isSigned));
  }
}

bool HasSampleWithBit(const char* frame, const PixelDescription& pixels, unsigned bit)
{
  uint32_t bits = 0;
  for (size_t i = 0; i < pixels.GetSamplesPerFrame(); i++)
  {
    bits |= LoadAnySize(frame, i, pixels.GetSampleSize());
  }
  return (bits >> bit & 1) != 0;
}

uint64_t ClampToBitsStored(char* frame, const PixelDescription& pixels)
{
  const unsigned valueBits = pixels.isSigned ? pixels.bitsStored - 1 : pixels.bitsStored;
  const int64_t lowest = pixels.isSigned ? -(int64_t{1} << valueBits) : 0;
  const int64_t highest = (int64_t{1} << valueBits) - 1;
  // A signed sample fills its whole size with its sign (see ClearUnusedBits).
  const int64_t sign = pixels.isSigned ? int64_t{1} << (8 * pixels.GetSampleSize() - 1) : 0;
  uint64_t farthest = 0;
  TransformSamples(frame, pixels,
                   [&](uint32_t sample)
                   {
                     const int64_t value = (int64_t{sample} ^ sign) - sign;
                     const int64_t clamped = std::clamp(value, lowest, highest);
                     farthest =
                         std::max(farthest, static_cast<uint64_t>(std::abs(value - clamped)));
                     return static_cast<uint32_t>(clamped);
                   });
  return farthest;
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

void ReverseWords(char* bytes, size_t size, size_t wordSize)
{
  for (size_t i = 0; i + wordSize <= size; i += wordSize)
  {
    std::reverse(bytes + i, bytes + i + wordSize);
  }
}
}  // namespace TessarkPlugins
