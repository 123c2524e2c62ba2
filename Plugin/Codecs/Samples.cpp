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
}  // namespace

void ClearUnusedBits(char* frame, const PixelDescription& pixels, unsigned bitsCount)
{
  if (bitsCount < pixels.bitsAllocated)
  {
    TransformSamples(frame, pixels, KeepingBits(bitsCount, pixels.isSigned));
  }
}

uint32_t GetBitsOfSamples(const char* frame, const PixelDescription& pixels)
{
  const auto merge = [frame, count = pixels.GetSamplesPerFrame()](auto type)
  {
    decltype(type) bits = 0;
    for (size_t i = 0; i < count; i++)
    {
      bits |= Load<decltype(type)>(frame, i);
    }
    return uint32_t{bits};
  };
  return WithSampleType(pixels.GetSampleSize(), merge);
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

void ReverseWords(char* bytes, size_t size, size_t wordSize)
{
  for (size_t i = 0; i + wordSize <= size; i += wordSize)
  {
    std::reverse(bytes + i, bytes + i + wordSize);
  }
}
}  // namespace TessarkPlugins
