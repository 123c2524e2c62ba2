/*
 * Computes an MD5 digest from input that comes in pieces. md5_init must come first; md5_append
 * then gathers bytes in the state's buffer and runs md5_process on each full block, and md5_finish
 * sends the padding and the length through md5_append too, before it writes out the chaining
 * words. The fill of the buffer is not stored but derived from the bit count, so the two cannot
 * disagree.
 */
#include "Sources/md5.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <cstddef>

namespace Tessark
{
namespace
{
constexpr size_t BLOCK_SIZE = sizeof(md5_state_t::buf);
constexpr size_t WORD_SIZE = sizeof(md5_word_t);
constexpr size_t STEPS_PER_ROUND = 16;

// The integer part of 2^32 * |sin(n)|, for n from 1 to 64.
constexpr md5_word_t SINES[] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Step i of a round takes the word (firstWord + i * wordStride) mod 16 of the block.
struct Round
{
  md5_word_t (*mix)(md5_word_t x, md5_word_t y, md5_word_t z);
  size_t firstWord;
  size_t wordStride;
  unsigned int rotations[4];
};

// The strides are odd, so a round reads each of the 16 words once: the second takes 1, 6, 11, then
// 16 mod 16 = 0.
constexpr Round ROUNDS[] = {
    {[](auto x, auto y, auto z) { return (x & y) | (~x & z); }, 0, 1, {7, 12, 17, 22}},
    {[](auto x, auto y, auto z) { return (x & z) | (y & ~z); }, 1, 5, {5, 9, 14, 20}},
    {[](auto x, auto y, auto z) { return x ^ y ^ z; }, 5, 3, {4, 11, 16, 23}},
    {[](auto x, auto y, auto z) { return y ^ (x | ~z); }, 0, 7, {6, 10, 15, 21}},
};

// Needs bits from 1 to 31, as a shift by 32 is undefined; the table holds 4 to 23.
md5_word_t RotateLeft(md5_word_t word, unsigned int bits)
{
  return word << bits | word >> (32 - bits);
}

uint64_t GetBitCount(const md5_state_t* state)
{
  return uint64_t{state->count[1]} << 32 | state->count[0];
}

// After 70 bytes the count is 560 bits, and 6 bytes are pending.
size_t GetPendingSize(const md5_state_t* state)
{
  return GetBitCount(state) / 8 % BLOCK_SIZE;
}

void md5_process(md5_state_t* state, const md5_byte_t* block)
{
  // A copy, because the old chaining words are still needed for the additions at the end.
  auto [a, b, c, d] = state->abcd;
  const md5_word_t* sine = SINES;

  for (const Round& round : ROUNDS)
  {
    for (size_t step = 0; step < STEPS_PER_ROUND; step++)
    {
      const size_t index = (round.firstWord + step * round.wordStride) % STEPS_PER_ROUND;
      const md5_word_t word = boost::endian::load_little_u32(block + index * WORD_SIZE);
      // Taken before the words move along, since it needs the old value of all four.
      const md5_word_t sum = a + round.mix(b, c, d) + word + *sine++;
      a = d;
      d = c;
      c = b;
      b += RotateLeft(sum, round.rotations[step % 4]);
    }
  }

  state->abcd[0] += a;
  state->abcd[1] += b;
  state->abcd[2] += c;
  state->abcd[3] += d;
}
}  // namespace

void md5_init(md5_state_t* state)
{
  *state = {{0, 0}, {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, {}};
}

void md5_append(md5_state_t* state, const md5_byte_t* data, int nbytes)
{
  // Without the max, a negative count would turn into a huge size_t.
  for (size_t remaining = std::max(nbytes, 0); remaining > 0;)
  {
    const size_t pending = GetPendingSize(state);
    const size_t taken = std::min(remaining, BLOCK_SIZE - pending);
    std::copy_n(data, taken, state->buf + pending);
    data += taken;
    remaining -= taken;

    // Added in 64 bits so that the low word carries into the high one.
    const uint64_t bitCount = GetBitCount(state) + 8 * taken;
    state->count[0] = static_cast<md5_word_t>(bitCount);
    state->count[1] = static_cast<md5_word_t>(bitCount >> 32);

    if (pending + taken == BLOCK_SIZE)
    {
      md5_process(state, state->buf);
    }
  }
}

void md5_finish(md5_state_t* state, md5_byte_t digest[16])
{
  // Saved now, because md5_append counts the padding as well.
  md5_byte_t length[sizeof(uint64_t)];
  boost::endian::store_little_u64(length, GetBitCount(state));

  // A single 1 bit, then zeros until the length ends a block.
  md5_byte_t padding = 0x80;
  // Runs at least once: 3 bytes get 53 of padding, and 56 bytes get 64, which takes a further
  // block.
  do
  {
    md5_append(state, &padding, 1);
    padding = 0;
  } while (GetPendingSize(state) != BLOCK_SIZE - sizeof(length));
  md5_append(state, length, sizeof(length));

  for (const md5_word_t word : state->abcd)
  {
    boost::endian::store_little_u32(digest, word);
    digest += WORD_SIZE;
  }
}
}  // namespace Tessark
