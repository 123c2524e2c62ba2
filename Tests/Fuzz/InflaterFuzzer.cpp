// The counter of deflated bytes against zlib. Its first byte chooses the limit, and the rest is
// the raw stream. Where zlib inflates the stream within the limit, the counter must give its size;
// where the counter gives a size within the limit, zlib must inflate the stream to it.

#include "Plugin/Check/Inflater.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>
#include <zlib.h>

using Tessark::Fuzzing::Require;

namespace
{
// The size of the stream as zlib inflates it, or none where it finds a fault, runs out of input,
// or passes `limit`.
std::optional<uint64_t> InflateWithZlib(std::string_view deflated, uint64_t limit)
{
  z_stream stream{};
  Require(inflateInit2(&stream, -MAX_WBITS) == Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::vector<Bytef> block(64 << 10);
  int result = Z_OK;
  while (result == Z_OK && stream.total_out <= limit)
  {
    stream.next_out = block.data();
    stream.avail_out = static_cast<uInt>(block.size());
    result = inflate(&stream, Z_NO_FLUSH);
  }
  const uint64_t size = stream.total_out;
  inflateEnd(&stream);
  return result == Z_STREAM_END && size <= limit ? std::optional<uint64_t>(size) : std::nullopt;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Tessark::Fuzzing::SilenceLog();
  if (size == 0)
  {
    return 0;
  }
  const uint64_t limit = uint64_t{data[0]} * 1021;
  const std::string_view deflated(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::optional<uint64_t> inflated = InflateWithZlib(deflated, limit);
  std::optional<uint64_t> counted;
  try
  {
    counted = TessarkPlugins::CountInflated(deflated, limit);
  }
  catch (const Tessark::TessarkException&)
  {
  }

  if (inflated)
  {
    Require(counted == inflated);
  }
  if (counted && *counted <= limit)
  {
    Require(counted == inflated);
  }
  return 0;
}
