/*
 * Measures what it costs the plugin to refuse a deflated DICOM file that expands far beyond its
 * size. PrepareBomb deflates the zeros once, puts a file start before them and starts a plugin
 * host, then hands out two closures that share this data. One decodes the file and demands a
 * refusal with the expected log line; the other inflates the same deflated bytes up to the
 * plugin's limit.
 */
#include "Benchmarks/Cases.h"
#include "Benchmarks/Comparison.h"
#include "Benchmarks/Require.h"
#include "Plugin/Check/Expansion.h"
#include "Tests/Host/SubstituteHost.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace Tessark::Benchmarks
{
namespace
{
constexpr size_t BOMB_SIZE = size_t{4000} << 20;

// A dataset of zeros, deflated as raw zlib: about 4 MiB.
std::string DeflateZeros(size_t size)
{
  z_stream stream{};
  // Negative window bits give raw deflate, with no zlib header or checksum, and InflateInBlocks
  // must ask for the same. Z_RLE only looks for runs of one byte, which is quick and enough for
  // zeros.
  Require(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) == Z_OK, "zlib fails");
  const std::vector<char> zeros(16 << 20, 0);
  std::string deflated;
  std::vector<char> block(1 << 20);
  for (size_t left = size; left > 0 || stream.avail_in > 0;)
  {
    const size_t taken = std::min(left, zeros.size());
    // Lowered before deflate() runs, so that the last pass already sees 0 and finishes the stream:
    // 4,000 MiB in pieces of 16 MiB make 250 passes, and only the 250th uses Z_FINISH.
    left -= taken;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(taken);
    int result = Z_OK;
    // A full block means that zlib may hold more output, so it is called again with an empty one.
    // The last pass goes on until Z_STREAM_END, or the end of the stream would be missing.
    do
    {
      stream.next_out = reinterpret_cast<Bytef*>(block.data());
      stream.avail_out = static_cast<uInt>(block.size());
      result = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      deflated.append(block.data(), block.size() - stream.avail_out);
    } while (stream.avail_out == 0 || (left == 0 && result != Z_STREAM_END));
  }
  deflateEnd(&stream);
  return deflated;
}

// Inflates through zlib into a block that is used again, and stops after `size` bytes.
void InflateInBlocks(const std::string& deflated, size_t size)
{
  z_stream stream{};
  Require(inflateInit2(&stream, -MAX_WBITS) == Z_OK, "zlib fails");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  std::vector<char> block(1 << 20);
  for (size_t inflated = 0; inflated < size;)
  {
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(std::min(block.size(), size - inflated));
    const int result = inflate(&stream, Z_NO_FLUSH);
    Require(result == Z_OK || result == Z_STREAM_END, "zlib cannot inflate the bomb");
    inflated += block.size() - stream.avail_out;
  }
  inflateEnd(&stream);
}

// The plugin's refusal of a bomb of 4,000 MiB, one decode, against the floor: zlib inflating as
// much as the plugin allows for a file of that size, which a file just within the limit costs.
Contenders PrepareBomb()
{
  const auto deflated = std::make_shared<const std::string>(DeflateZeros(BOMB_SIZE));
  const auto dicom =
      std::make_shared<const std::string>(Testing::FileStart(Testing::DEFLATED) + *deflated);
  const auto host = std::make_shared<Testing::SubstituteHost>();
  host->Load();
  Require(host->Initialize() == 0, "The plugin does not start");

  const auto refuse = [=]
  {
    Require(!host->Decode(*dicom, 0).picture.has_value(), "The plugin decodes a bomb");
    const std::vector<std::string> log = host->GetLogTexts();
    // Cleared before the check, so that each refusal is judged by its own lines.
    host->ClearLog();
    Require(std::any_of(log.begin(), log.end(),
                        [](const std::string& line)
                        { return line.find("expands beyond reason") != std::string::npos; }),
            "The plugin refuses a bomb for another reason");
  };
  // A wrong refusal stops the row here, before a round is timed.
  refuse();

  const size_t limit = TessarkPlugins::GetExpansionLimit(deflated->size());
  return {[=] { return Milliseconds(refuse); },
          [=] { return Milliseconds([&] { InflateInBlocks(*deflated, limit); }); }};
}
}  // namespace

void RegisterBombCases(bool withLarge)
{
  if (withLarge)
  {
    Register({"time/refuse/bomb", "ms", Comparison::AtMost, 1.0, PrepareBomb}, 3);
  }
}
}  // namespace Tessark::Benchmarks
