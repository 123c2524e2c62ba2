#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Tessark::Benchmarks
{
struct Syntax
{
  const char* name;
  const char* uid;
};

constexpr Syntax UNCOMPRESSED = {"uncompressed", "1.2.840.10008.1.2.1"};
constexpr Syntax JPEG_2000 = {"jpeg-2000", "1.2.840.10008.1.2.4.90"};
constexpr Syntax JPEG_LS = {"jpeg-ls", "1.2.840.10008.1.2.4.80"};
constexpr Syntax JPEG_LOSSLESS = {"jpeg-lossless", "1.2.840.10008.1.2.4.70"};
constexpr Syntax RLE = {"rle", "1.2.840.10008.1.2.5"};
constexpr Syntax CODECS[] = {JPEG_2000, JPEG_LS, JPEG_LOSSLESS, RLE};

struct Shape
{
  unsigned int side;
  unsigned int frames;
};

constexpr Shape RADIOGRAPH = {1536, 1};
constexpr Shape CINE_LOOP = {512, 60};

// DICOM files of square 16-bit frames, smooth shapes under noise, which compress about as well as
// a radiograph does. The files differ only in their SOP Instance UID.
std::vector<std::string> MakeInstances(const Syntax& syntax, const Shape& shape, std::size_t count);

inline std::string MakeInstance(const Syntax& syntax, const Shape& shape)
{
  return MakeInstances(syntax, shape, 1).front();
}

// A disc of smooth values on a plain field, under uniform noise of `noise` levels. Deflated, the
// three images below take 1.5, 4.7 and 7.1 MiB of their 8 MiB.
struct Texture
{
  const char* name;
  unsigned int noise;
};

constexpr Texture NEARLY_FLAT = {"nearly-flat", 3};
constexpr Texture CT_NOISE = {"ct-noise", 48};
constexpr Texture HEAVY_NOISE = {"heavy-noise", 5000};
constexpr Texture TEXTURES[] = {NEARLY_FLAT, CT_NOISE, HEAVY_NOISE};

// Deflated DICOM files of one frame of 2048 x 2048 16-bit samples, which differ only in their SOP
// Instance UID.
std::vector<std::string> MakeDeflatedInstances(const Texture& texture, std::size_t count);
}  // namespace Tessark::Benchmarks
