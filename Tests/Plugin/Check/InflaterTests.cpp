#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Inflater.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Sanitizers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

namespace Tessark::Testing
{
namespace
{
using TessarkPlugins::CountInflated;
using TessarkPlugins::GetExpansionLimit;
using TessarkPlugins::Inflate;
using TessarkPlugins::InflateWork;

constexpr uint64_t NO_LIMIT = uint64_t{1} << 40;
constexpr const char* BEYOND_REASON = "The deflated dataset expands beyond reason";

std::string Deflate(const std::string& bytes, int level, int strategy = Z_DEFAULT_STRATEGY)
{
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, strategy), Z_OK);
  std::string deflated(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
  stream.avail_out = static_cast<uInt>(deflated.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  deflated.resize(stream.total_out);
  deflateEnd(&stream);
  return deflated;
}

// What zlib makes of a stream: its bytes, or nothing where it finds a fault.
std::optional<std::string> InflateWithZlib(const std::string& deflated, size_t most)
{
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
  std::string inflated(most, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
  stream.avail_out = static_cast<uInt>(inflated.size());
  const int result = inflate(&stream, Z_FINISH);
  inflated.resize(stream.total_out);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? std::optional(inflated) : std::nullopt;
}

// Samples as an image has them: smooth, with noise, and long runs.
std::string MakeContent(size_t size, uint32_t seed)
{
  std::mt19937 random(seed);
  std::string content(size, '\0');
  for (size_t n = 0; n < size; ++n)
  {
    const bool isRun = (n / 5000) % 3 == 0;
    content[n] = static_cast<char>(isRun ? 0 : (n / 700) % 200 + random() % 8);
  }
  return content;
}

// The bits of a stream, first the lowest. A code of Huffman is given as it is written, first its
// highest bit.
class Bits
{
public:
  Bits& Put(uint32_t value, unsigned count)
  {
    for (unsigned n = 0; n < count; ++n)
    {
      Bit((value >> n) & 1);
    }
    return *this;
  }

  Bits& PutCode(uint32_t code, unsigned length)
  {
    for (unsigned n = length; n-- > 0;)
    {
      Bit((code >> n) & 1);
    }
    return *this;
  }

  const std::string& Get() const { return bytes_; }

private:
  void Bit(uint32_t bit)
  {
    if (used_ % 8 == 0)
    {
      bytes_ += '\0';
    }
    bytes_.back() = static_cast<char>(bytes_.back() | bit << (used_ % 8));
    ++used_;
  }

  std::string bytes_;
  unsigned used_ = 0;
};

// The fixed codes: a final block of them, a literal byte, and the end of the block.
Bits FixedBlock()
{
  return Bits().Put(1, 1).Put(1, 2);
}
void PutLiteral(Bits& bits, uint8_t byte)
{
  bits.PutCode(0x30 + byte, 8);
}
void PutEnd(Bits& bits)
{
  bits.PutCode(0, 7);
}
// 258 bytes from `distance` back, distance 1 to 4.
void PutLongestMatch(Bits& bits, unsigned distance)
{
  bits.PutCode(0xc5, 8).PutCode(distance - 1, 5);
}
}  // namespace

TEST(Inflater, CountsAndInflatesWhatZlibDeflated)
{
  const std::string content = MakeContent(3 << 20, 1);
  struct Case
  {
    const char* name;
    std::string bytes;
    int level;
    int strategy;
  };
  for (const Case& test : {
           Case{"empty", "", 6, Z_DEFAULT_STRATEGY},
           Case{"one byte", "x", 6, Z_DEFAULT_STRATEGY},
           Case{"stored blocks", content, 0, Z_DEFAULT_STRATEGY},
           Case{"fastest", content, 1, Z_DEFAULT_STRATEGY},
           Case{"smallest", content, 9, Z_DEFAULT_STRATEGY},
           Case{"fixed codes", content, 6, Z_FIXED},
           Case{"literals only", content, 6, Z_HUFFMAN_ONLY},
           Case{"runs", content, 6, Z_RLE},
           Case{"zeros", std::string(5 << 20, '\0'), 9, Z_DEFAULT_STRATEGY},
       })
  {
    SCOPED_TRACE(test.name);
    const std::string deflated = Deflate(test.bytes, test.level, test.strategy);
    ASSERT_EQ(CountInflated(deflated, NO_LIMIT), test.bytes.size());

    // Far within the limit, so only inflated.
    InflateWork work;
    const TessarkPlugins::MappedBuffer inflated =
        Inflate(deflated, GetExpansionLimit(deflated.size()), &work);
    EXPECT_TRUE(inflated.GetBytes() == test.bytes);
    EXPECT_EQ(work.inflated, test.bytes.size());
    EXPECT_EQ(work.counted, 0u);
  }
}

TEST(Inflater, IgnoresBytesAfterTheFinalBlock)
{
  const std::string deflated = Deflate("some text, some text", 6) + "trailing";
  EXPECT_EQ(CountInflated(deflated, NO_LIMIT), 20u);
  EXPECT_EQ(Inflate(deflated, 1 << 20).GetBytes(), "some text, some text");
}

// A stream of the limit's size is taken, and one a byte longer refused, whether zlib's room finds
// it or the counter, which decides where a run makes the stream look like a bomb.
TEST(Inflater, TakesUpToTheLimitAndNoMore)
{
  const std::string noise = MakeContent(1 << 20, 5);
  const std::string runThenNoise = std::string(4 << 20, '\0') + noise;
  struct Case
  {
    const char* name;
    const std::string& bytes;
    uint64_t limit;
  };
  for (const Case& test : {
           Case{"a run, then noise, at the limit", runThenNoise, runThenNoise.size()},
           Case{"a run, then noise, a byte past it", runThenNoise, runThenNoise.size() - 1},
           Case{"noise at the limit", noise, noise.size()},
           Case{"noise a byte past it", noise, noise.size() - 1},
       })
  {
    SCOPED_TRACE(test.name);
    const std::string deflated = Deflate(test.bytes, 6);
    InflateWork work;
    if (test.limit == test.bytes.size())
    {
      EXPECT_TRUE(Inflate(deflated, test.limit, &work).GetBytes() == test.bytes);
    }
    else
    {
      EXPECT_RAISES(Inflate(deflated, test.limit, &work), ErrorCode_BadFileFormat, BEYOND_REASON);
    }
    if (&test.bytes == &runThenNoise)
    {
      EXPECT_EQ(work.counted, test.bytes.size());
    }
  }
}

TEST(Inflater, RefusesDamagedStreams)
{
  Bits reserved = Bits().Put(1, 1).Put(3, 2);
  Bits tooFarBack = FixedBlock();
  PutLiteral(tooFarBack, 'a');
  PutLongestMatch(tooFarBack, 2);
  PutEnd(tooFarBack);
  Bits noSuchDistance = FixedBlock();
  PutLiteral(noSuchDistance, 'a');
  noSuchDistance.PutCode(0xc5, 8).PutCode(30, 5);
  PutEnd(noSuchDistance);
  Bits unfinished = FixedBlock();
  PutLiteral(unfinished, 'a');
  const std::string deflated = Deflate(MakeContent(100000, 2), 6);

  for (const auto& [name, damaged] : std::initializer_list<std::pair<const char*, std::string>>{
           {"reserved block type", reserved.Get()},
           {"distance before the start", tooFarBack.Get()},
           {"distance code 30", noSuchDistance.Get()},
           {"no end of block", unfinished.Get()},
           {"stored lengths disagree", std::string("\x01\x05\x00\xfb\xffhello", 10)},
           {"cut short", deflated.substr(0, deflated.size() / 2)},
       })
  {
    SCOPED_TRACE(name);
    // Some compilers let no lambda take a structured binding.
    const std::string& stream = damaged;
    ASSERT_FALSE(InflateWithZlib(stream, 1 << 20));
    EXPECT_RAISES(CountInflated(stream, NO_LIMIT), ErrorCode_BadFileFormat,
                  "The deflated dataset is damaged");
    EXPECT_RAISES(Inflate(stream, 1 << 20), ErrorCode_BadFileFormat,
                  "The deflated dataset is damaged");
  }
}

// Streams of every kind of block, with bytes changed at random: zlib and the counter must find the
// same faults, and the same size where there is none.
TEST(Inflater, AgreesWithZlibOnChangedStreams)
{
  const std::string content = MakeContent(20000, 3);
  std::mt19937 random(4);
  size_t accepted = 0;
  for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_RLE})
  {
    for (int level : {0, 1, 9})
    {
      const std::string deflated = Deflate(content, level, strategy);
      for (int trial = 0; trial < 700; ++trial)
      {
        std::string changed = deflated;
        for (uint32_t n = random() % 3 + 1; n > 0; --n)
        {
          // Mostly near the start, where a block's codes are described.
          const size_t at = random() % 2 ? random() % std::min<size_t>(changed.size(), 80)
                                         : random() % changed.size();
          changed[at] = static_cast<char>(changed[at] ^ (1 << random() % 8));
        }
        const std::optional<std::string> expected = InflateWithZlib(changed, 1 << 20);
        SCOPED_TRACE(testing::Message()
                     << "strategy " << strategy << ", level " << level << ", trial " << trial);
        if (expected)
        {
          ++accepted;
          EXPECT_EQ(CountInflated(changed, NO_LIMIT), expected->size());
        }
        else
        {
          EXPECT_RAISES(CountInflated(changed, NO_LIMIT), ErrorCode_BadFileFormat);
        }
      }
    }
  }
  // Both kinds of verdict have been put to the test.
  EXPECT_GT(accepted, 100u);
  EXPECT_LT(accepted, 9 * 700 - 100u);
}

// A few MiB that would inflate to far more than the limit are counted only up to it.
TEST(Inflater, StopsCountingABombPastTheLimit)
{
  const std::string bomb = Deflate(std::string(64 << 20, '\0'), 9);
  const uint64_t limit = GetExpansionLimit(bomb.size());
  ASSERT_LT(limit, 64u << 20);

  const uint64_t counted = CountInflated(bomb, limit);
  EXPECT_GT(counted, limit);
  EXPECT_LE(counted, limit + 258);
}

// zlib inflates a 64th of the limit at a time, and the first step at a bomb's rate has the counter
// refuse it, wherever in the stream the bomb starts.
TEST(Inflater, RefusesABombAfterAStepOfIt)
{
  constexpr uint64_t LIMIT = 32 << 20;
  const std::string zeros(64 << 20, '\0');
  const std::string noise = MakeContent(3 << 20, 6);
  for (const std::string& before : {std::string(), noise})
  {
    SCOPED_TRACE(before.empty() ? "a bomb" : "a bomb after noise");
    const std::string bomb = Deflate(before + zeros, 9);
    InflateWork work;
    EXPECT_RAISES(Inflate(bomb, LIMIT, &work), ErrorCode_BadFileFormat, BEYOND_REASON);
    EXPECT_LE(work.inflated, before.size() + (before.empty() ? 1 : 2) * LIMIT / 64);
    EXPECT_GT(work.counted, LIMIT);
    EXPECT_LE(work.counted, LIMIT + 258);
  }
}

// In a process whose address space is limited, the room for the limit may not be had: the stream
// is then sized from its codes, and inflated all the same.
TEST(Inflater, InflatesWhereTheLimitCannotBeReserved)
{
  if (HAS_SANITIZER)
  {
    GTEST_SKIP() << "A sanitizer reserves address space of its own";
  }
  const std::string bytes = MakeContent(1 << 20, 7);
  const std::string deflated = Deflate(bytes, 6);
  const auto inflateWithLimitedAddresses = [&]
  {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit = {used + (rlim_t{1} << 30), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
    {
      std::exit(2);
    }
    InflateWork work;
    const bool isWhole = Inflate(deflated, uint64_t{1} << 36, &work).GetBytes() == bytes;
    std::exit(isWhole && work.counted == bytes.size() ? 0 : 1);
  };
  EXPECT_EXIT(inflateWithLimitedAddresses(), testing::ExitedWithCode(0), "");
}
}  // namespace Tessark::Testing
