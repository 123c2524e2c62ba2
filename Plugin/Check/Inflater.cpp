#include "Plugin/Check/Inflater.h"

#include "Plugin/Check/Require.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <optional>
#include <zlib.h>

namespace TessarkPlugins
{
namespace
{
constexpr const char* DAMAGED = "The deflated dataset is damaged";
constexpr const char* BEYOND_REASON = "The deflated dataset expands beyond reason";

// zlib inflates up to this fraction of the limit at a time, and then judges the expansion.
constexpr uint64_t STEPS_TO_LIMIT = 64;

constexpr unsigned MAX_CODE_LENGTH = 15;
constexpr unsigned END_OF_BLOCK = 256;
constexpr unsigned LENGTH_CODES = 286;
constexpr unsigned DISTANCE_CODES = 30;

constexpr uint16_t LENGTH_BASES[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA_BITS[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASES[] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA_BITS[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block gives the lengths of the code that codes the other codes' lengths.
constexpr uint8_t CODE_LENGTH_ORDER[] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

// Reads the stream's bits, first the lowest of each byte. Past the end it holds zeros, and raises
// once one of them has been taken and more are asked for: a stream cut short is told at the latest
// at the end of its block.
class BitReader
{
public:
  explicit BitReader(std::string_view bytes) :
    next_(bytes.data()), end_(bytes.data() + bytes.size())
  {
  }

  // Up to 32 bits, without taking them.
  uint32_t Peek(unsigned count)
  {
    Fill();
    return static_cast<uint32_t>(buffer_ & ((uint64_t{1} << count) - 1));
  }

  void Skip(unsigned count)
  {
    buffer_ >>= count;
    held_ -= count;
  }

  uint32_t Take(unsigned count)
  {
    const uint32_t bits = Peek(count);
    Skip(count);
    return bits;
  }

  void SkipToByte() { Skip(held_ % 8); }

  // Whole bytes, which start on a byte boundary.
  void SkipBytes(size_t count)
  {
    while (count > 0 && held_ >= 8)
    {
      Skip(8);
      --count;
    }
    Require(count <= static_cast<size_t>(end_ - next_), DAMAGED);
    next_ += count;
  }

  bool IsCutShort() const { return padding_ > held_; }

private:
  void Fill()
  {
    while (held_ <= 56)
    {
      uint64_t byte = 0;
      if (next_ != end_)
      {
        byte = static_cast<uint8_t>(*next_++);
      }
      else
      {
        Require(padding_ <= held_, DAMAGED);
        padding_ += 8;
      }
      buffer_ |= byte << held_;
      held_ += 8;
    }
  }

  const char* next_;
  const char* end_;
  uint64_t buffer_ = 0;
  unsigned held_ = 0;
  unsigned padding_ = 0;  // Bits of zeros at the top of the buffer that follow the end.
};

// A canonical code, given the length of each symbol's code. Codes of up to FAST_BITS are found in
// one look-up, longer ones bit by bit.
class Code
{
public:
  enum class Kind
  {
    CodeLengths,
    Symbols
  };

  // As zlib, refuses a code that assigns more codes than there are, and one that leaves codes
  // unused, except for symbols coded by a single code of one bit, or by none.
  Code(const uint8_t* lengths, unsigned symbols, Kind kind)
  {
    std::array<uint16_t, MAX_CODE_LENGTH + 1> counts{};
    for (unsigned symbol = 0; symbol < symbols; ++symbol)
    {
      ++counts[lengths[symbol]];
    }
    counts[0] = 0;

    int left = 1;
    unsigned longest = 0;
    for (unsigned length = 1; length <= MAX_CODE_LENGTH; ++length)
    {
      left = 2 * left - counts[length];
      Require(left >= 0, DAMAGED);
      longest = counts[length] > 0 ? length : longest;
    }
    Require(left == 0 || (kind == Kind::Symbols && longest <= 1), DAMAGED);

    std::array<uint16_t, MAX_CODE_LENGTH + 2> offsets{};
    for (unsigned length = 1; length <= MAX_CODE_LENGTH; ++length)
    {
      offsets[length + 1] = offsets[length] + counts[length];
    }
    for (unsigned symbol = 0; symbol < symbols; ++symbol)
    {
      if (lengths[symbol] != 0)
      {
        symbols_[offsets[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
      }
    }
    counts_ = counts;

    // Each code of up to FAST_BITS fills every entry whose low bits are the code, read backwards.
    unsigned code = 0;
    unsigned index = 0;
    for (unsigned length = 1; length <= FAST_BITS; ++length)
    {
      for (unsigned n = 0; n < counts_[length]; ++n, ++code, ++index)
      {
        const unsigned reversed = Reverse(code, length);
        for (unsigned entry = reversed; entry < fast_.size(); entry += 1u << length)
        {
          fast_[entry] = static_cast<uint16_t>(symbols_[index] << 4 | length);
        }
      }
      code <<= 1;
    }
  }

  unsigned Decode(BitReader& bits) const
  {
    const uint16_t entry = fast_[bits.Peek(FAST_BITS)];
    if (entry != 0)
    {
      bits.Skip(entry & 15);
      return entry >> 4;
    }

    // Bit by bit, from the first code of each length.
    int code = 0;
    int first = 0;
    int index = 0;
    for (unsigned length = 1; length <= MAX_CODE_LENGTH; ++length)
    {
      code |= static_cast<int>(bits.Take(1));
      const int count = counts_[length];
      if (code - count < first)
      {
        return symbols_[static_cast<size_t>(index + code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    Reject(DAMAGED);
  }

private:
  static constexpr unsigned FAST_BITS = 10;

  static unsigned Reverse(unsigned code, unsigned length)
  {
    unsigned reversed = 0;
    for (unsigned n = 0; n < length; ++n, code >>= 1)
    {
      reversed = reversed << 1 | (code & 1);
    }
    return reversed;
  }

  std::array<uint16_t, MAX_CODE_LENGTH + 1> counts_{};
  std::array<uint16_t, 288> symbols_{};
  std::array<uint16_t, 1u << FAST_BITS> fast_{};  // Symbol above, length in the low 4 bits.
};

const Code& GetFixedSymbols()
{
  static const Code code = []
  {
    std::array<uint8_t, 288> lengths{};
    for (unsigned symbol = 0; symbol < lengths.size(); ++symbol)
    {
      lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    return Code(lengths.data(), lengths.size(), Code::Kind::Symbols);
  }();
  return code;
}

const Code& GetFixedDistances()
{
  static const Code code = []
  {
    std::array<uint8_t, 32> lengths;
    lengths.fill(5);
    return Code(lengths.data(), lengths.size(), Code::Kind::Symbols);
  }();
  return code;
}

// Reads the lengths of a block's codes, then builds them into `symbols` and `distances`.
void ReadCodes(BitReader& bits, std::optional<Code>& symbols, std::optional<Code>& distances)
{
  const unsigned symbolCount = 257 + bits.Take(5);
  const unsigned distanceCount = 1 + bits.Take(5);
  const unsigned codeLengthCount = 4 + bits.Take(4);
  Require(symbolCount <= LENGTH_CODES && distanceCount <= DISTANCE_CODES, DAMAGED);

  std::array<uint8_t, 19> codeLengthLengths{};
  for (unsigned n = 0; n < codeLengthCount; ++n)
  {
    codeLengthLengths[CODE_LENGTH_ORDER[n]] = static_cast<uint8_t>(bits.Take(3));
  }
  const Code codeLengths(codeLengthLengths.data(), codeLengthLengths.size(),
                         Code::Kind::CodeLengths);

  std::array<uint8_t, LENGTH_CODES + DISTANCE_CODES> lengths{};
  const unsigned total = symbolCount + distanceCount;
  for (unsigned n = 0; n < total;)
  {
    const unsigned symbol = codeLengths.Decode(bits);
    if (symbol < 16)
    {
      lengths[n++] = static_cast<uint8_t>(symbol);
      continue;
    }

    uint8_t repeated = 0;
    unsigned times = 0;
    if (symbol == 16)
    {
      Require(n > 0, DAMAGED);
      repeated = lengths[n - 1];
      times = 3 + bits.Take(2);
    }
    else
    {
      times = symbol == 17 ? 3 + bits.Take(3) : 11 + bits.Take(7);
    }
    Require(times <= total - n, DAMAGED);
    for (; times > 0; --times)
    {
      lengths[n++] = repeated;
    }
  }
  Require(lengths[END_OF_BLOCK] != 0, DAMAGED);

  symbols.emplace(lengths.data(), symbolCount, Code::Kind::Symbols);
  distances.emplace(lengths.data() + symbolCount, distanceCount, Code::Kind::Symbols);
}

// Adds the lengths of one block's codes to `count`, up to the end of the block or past `limit`.
void CountBlock(BitReader& bits, const Code& symbols, const Code& distances, uint64_t& count,
                uint64_t limit)
{
  while (count <= limit)
  {
    const unsigned symbol = symbols.Decode(bits);
    if (symbol < END_OF_BLOCK)
    {
      ++count;
      continue;
    }
    if (symbol == END_OF_BLOCK)
    {
      return;
    }

    const unsigned lengthCode = symbol - 257;
    Require(lengthCode < std::size(LENGTH_BASES), DAMAGED);
    const unsigned length = LENGTH_BASES[lengthCode] + bits.Take(LENGTH_EXTRA_BITS[lengthCode]);

    const unsigned distanceCode = distances.Decode(bits);
    Require(distanceCode < DISTANCE_CODES, DAMAGED);
    const unsigned distance =
        DISTANCE_BASES[distanceCode] + bits.Take(DISTANCE_EXTRA_BITS[distanceCode]);
    Require(distance <= count, DAMAGED);
    count += length;
  }
}

// Whether the rest of the stream, inflated at the rate of the last step, would pass the limit.
// Ordinary data expands a few times; a bomb, about a thousand times throughout.
bool MayPassLimit(uint64_t size, uint64_t stepInflated, uint64_t stepRead, uint64_t unread,
                  uint64_t limit)
{
  return static_cast<double>(limit - size) * static_cast<double>(stepRead) <
         static_cast<double>(stepInflated) * static_cast<double>(unread);
}

class ZlibStream : public z_stream
{
public:
  ZlibStream() : z_stream{}
  {
    Require(inflateInit2(this, -MAX_WBITS) == Z_OK, "zlib cannot start inflating");
  }
  ~ZlibStream() { inflateEnd(this); }
  ZlibStream(const ZlibStream&) = delete;
  ZlibStream& operator=(const ZlibStream&) = delete;
};
}  // namespace

uint64_t CountInflated(std::string_view deflated, uint64_t limit)
{
  BitReader bits(deflated);
  uint64_t count = 0;
  std::optional<Code> symbols;
  std::optional<Code> distances;
  for (bool isFinal = false; !isFinal && count <= limit;)
  {
    isFinal = bits.Take(1) == 1;
    switch (bits.Take(2))
    {
      case 0:
      {
        bits.SkipToByte();
        const uint32_t length = bits.Take(16);
        Require((length ^ bits.Take(16)) == 0xffff, DAMAGED);
        bits.SkipBytes(length);
        count += length;
        break;
      }
      case 1:
        CountBlock(bits, GetFixedSymbols(), GetFixedDistances(), count, limit);
        break;
      case 2:
        ReadCodes(bits, symbols, distances);
        CountBlock(bits, *symbols, *distances, count, limit);
        break;
      default:
        Reject(DAMAGED);
    }
    Require(!bits.IsCutShort(), DAMAGED);
  }
  return count;
}

MappedBuffer Inflate(std::string_view deflated, uint64_t limit, InflateWork* work)
{
  InflateWork unused;
  InflateWork& done = work != nullptr ? *work : unused;
  done = {};

  // Room for one byte past the limit tells a stream that passes it. A process whose address space
  // is limited may not reserve that much: the stream is then sized from its codes first.
  bool isCounted = false;
  const auto count = [&]
  {
    isCounted = true;
    done.counted = CountInflated(deflated, limit);
    Require(done.counted <= limit, BEYOND_REASON);
  };
  uint64_t room = limit + 1;
  MappedBuffer inflated;
  try
  {
    inflated = MappedBuffer(room);
  }
  catch (const std::bad_alloc&)
  {
    count();
    room = done.counted + 1;
    inflated = MappedBuffer(room);
  }
  const uint64_t step = std::max<uint64_t>(limit / STEPS_TO_LIMIT, 1);
  // zlib counts in 32 bits.
  constexpr uint64_t MOST = std::numeric_limits<uInt>::max();

  ZlibStream stream;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  uint64_t unread = deflated.size();
  for (int result = Z_OK; result != Z_STREAM_END;)
  {
    const uint64_t size = stream.total_out;
    inflated.Grow(std::min(size + step, room));
    stream.next_out = reinterpret_cast<Bytef*>(inflated.GetData() + size);
    stream.avail_out = static_cast<uInt>(std::min(inflated.GetSize() - size, MOST));
    if (stream.avail_in == 0)
    {
      stream.avail_in = static_cast<uInt>(std::min(unread, MOST));
      unread -= stream.avail_in;
    }

    const uint64_t consumed = stream.total_in;
    result = inflate(&stream, Z_NO_FLUSH);
    done.inflated = stream.total_out;
    if (result == Z_MEM_ERROR)
    {
      throw std::bad_alloc();
    }
    Require(result == Z_OK || result == Z_STREAM_END, DAMAGED);
    Require(stream.total_out <= limit, BEYOND_REASON);

    if (!isCounted && result == Z_OK &&
        MayPassLimit(stream.total_out, stream.total_out - size, stream.total_in - consumed,
                     deflated.size() - stream.total_in, limit))
    {
      count();
    }
  }
  inflated.Trim(stream.total_out);
  return inflated;
}
}  // namespace TessarkPlugins
