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
}  // namespace Tessark::Benchmarks
