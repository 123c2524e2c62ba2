#include "Plugin/Check/RleStream.h"

#include "Plugin/Check/Require.h"
#include "Sources/DicomFormat/ByteCursor.h"

#include <boost/endian/buffers.hpp>

namespace TessarkPlugins
{
namespace
{
constexpr size_t MAX_SEGMENTS = 15;
constexpr size_t HEADER_SIZE = 64;
}  // namespace

std::vector<std::string_view> SplitRleSegments(std::string_view stream)
{
  Tessark::ByteCursor rest(stream);
  Tessark::ByteCursor header = rest.ReadBlock(HEADER_SIZE);
  const uint32_t count = header.ReadUint32();
  size_t start = header.ReadUint32();
  Require(count >= 1 && count <= MAX_SEGMENTS && start == HEADER_SIZE,
          "A frame does not start with an RLE header");

  std::vector<std::string_view> segments;
  while (segments.size() < count)
  {
    const size_t end = segments.size() + 1 < count ? header.ReadUint32() : stream.size();
    Require(start < end && end <= stream.size(), "An RLE segment lies outside its frame");
    segments.push_back(rest.ReadBytes(end - start));
    start = end;
  }
  return segments;
}

std::string JoinRleSegments(const std::vector<std::string_view>& segments)
{
  boost::endian::little_uint32_buf_t header[1 + MAX_SEGMENTS] = {};
  static_assert(sizeof(header) == HEADER_SIZE);
  header[0] = segments.size();
  size_t size = HEADER_SIZE;
  for (size_t i = 0; i < segments.size(); i++)
  {
    header[1 + i] = size;
    size += segments[i].size();
  }

  std::string stream(reinterpret_cast<const char*>(header), HEADER_SIZE);
  stream.reserve(size);
  for (const std::string_view segment : segments)
  {
    stream += segment;
  }
  return stream;
}
}  // namespace TessarkPlugins
