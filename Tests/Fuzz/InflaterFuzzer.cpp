// The inflater of deflated datasets, and the counter that it calls where a stream expands like a
// bomb, against zlib. The first byte chooses the limit, and the rest is the raw stream. Where zlib
// inflates the stream within the limit, the counter must give its size and the inflater its bytes;
// where the counter gives a size within the limit, zlib must inflate the stream to it; where zlib
// finds a fault or passes the limit, the inflater must refuse. Small limits take the inflater
// through the counter often, large ones through zlib alone.

#include "Plugin/Check/Inflater.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

using Tessark::Fuzzing::Require;

namespace
{
// The stream as zlib inflates it, or none where it finds a fault, runs out of input, or passes
// `limit`.
std::optional<std::string> InflateWithZlib(std::string_view deflated, uint64_t limit)
{
  z_stream stream{};
  Require(inflateInit2(&stream, -MAX_WBITS) == Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::string inflated;
  std::vector<char> block(64 << 10);
  int result = Z_OK;
  while (result == Z_OK && inflated.size() <= limit)
  {
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(block.size());
    result = inflate(&stream, Z_NO_FLUSH);
    inflated.append(block.data(), block.size() - stream.avail_out);
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END && inflated.size() <= limit ? std::optional(inflated)
                                                            : std::nullopt;
}

template <typename Work>
auto UnlessRaised(Work&& work) -> std::optional<decltype(work())>
{
  try
  {
    return work();
  }
  catch (const Tessark::TessarkException&)
  {
    return std::nullopt;
  }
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

  const std::optional<std::string> expected = InflateWithZlib(deflated, limit);
  const std::optional<uint64_t> counted =
      UnlessRaised([&] { return TessarkPlugins::CountInflated(deflated, limit); });
  const std::optional<std::string> inflated = UnlessRaised(
      [&] { return std::string(TessarkPlugins::Inflate(deflated, limit).GetBytes()); });

  if (expected)
  {
    Require(counted == expected->size());
  }
  if (counted && *counted <= limit)
  {
    Require(expected && *counted == expected->size());
  }
  Require(inflated == expected);
  return 0;
}
