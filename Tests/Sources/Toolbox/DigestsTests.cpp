/*
 * Compares the MD5 and SHA-1 functions with published digests. MD5 is reached through one-shot
 * functions, a context fed in pieces, and the plain functions of md5.h; two helpers bring the last
 * two to the same hexadecimal text. Sizes are chosen around the 64-byte block of MD5, where
 * buffering and padding change course.
 */
#include "Sources/Toolbox.h"
#include "Sources/md5.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/algorithm/hex.hpp>

namespace Tessark
{
namespace
{
constexpr const char* MD5_OF_NOTHING = "d41d8cd98f00b204e9800998ecf8427e";
constexpr const char* MD5_OF_ABC = "900150983cd24fb0d6963f7d28e17f72";

// RFC 1321, appendix A.5.
constexpr std::pair<std::string_view, const char*> MD5_VECTORS[] = {
    {"", MD5_OF_NOTHING},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", MD5_OF_ABC},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// The last piece may be shorter, since substr() stops at the end, and an empty message leads to no
// Append() at all. pieceSize must not be 0, or the loop would never end on a message with content.
std::string ComputeWithContext(std::string_view message, size_t pieceSize)
{
  Toolbox::MD5Context context;
  for (size_t start = 0; start < message.size(); start += pieceSize)
  {
    context.Append(message.substr(start, pieceSize));
  }
  std::string text;
  context.Export(text);
  return text;
}

std::string ComputeWithPlainFunctions(std::string_view message, size_t pieceSize)
{
  md5_state_t state;
  md5_init(&state);
  // Null data with a negative length must leave the state as it was, or the digests would all come
  // out wrong.
  md5_append(&state, nullptr, -1);
  for (size_t start = 0; start < message.size(); start += pieceSize)
  {
    const std::string_view piece = message.substr(start, pieceSize);
    md5_append(&state, reinterpret_cast<const md5_byte_t*>(piece.data()), piece.size());
  }
  std::string digest(16, '\0');
  md5_finish(&state, reinterpret_cast<md5_byte_t*>(digest.data()));
  return boost::algorithm::hex_lower(digest);
}

TEST(ToolboxDigests, Md5MatchesThePublishedVectorsInPiecesOfAnySize)
{
  for (const auto& [message, expected] : MD5_VECTORS)
  {
    std::string text = "old";
    Toolbox::ComputeMD5(text, message);
    EXPECT_EQ(text, expected);

    // The last three sizes end a piece just before, at and just after a block boundary. Only the
    // vector of 80 bytes is long enough to be split by them.
    for (const size_t pieceSize : {1, 63, 64, 65})
    {
      EXPECT_EQ(ComputeWithContext(message, pieceSize), expected) << pieceSize;
      EXPECT_EQ(ComputeWithPlainFunctions(message, pieceSize), expected) << pieceSize;
    }
  }
}

TEST(ToolboxDigests, BothMd5ImplementationsAgreeOnEveryPaddingLength)
{
  // Each round appends one byte, from 0xFF downwards, so the lengths run from 0 to 130, past two
  // blocks. Padding takes at least 9 bytes, so a last block with 56 bytes or more needs another
  // one.
  for (std::string message; message.size() <= 130; message += static_cast<char>(~message.size()))
  {
    EXPECT_EQ(ComputeWithPlainFunctions(message, 200), ComputeWithContext(message, 200))
        << message.size();
  }
}

TEST(ToolboxDigests, Md5TakesSetsInOrderAndNullAsNothing)
{
  std::string text;
  // The set puts ab before c, and the items are joined without a separator, which gives abc.
  Toolbox::ComputeMD5(text, std::set<std::string>{"c", "ab"});
  EXPECT_EQ(text, MD5_OF_ABC);
  Toolbox::ComputeMD5(text, nullptr, 5);
  EXPECT_EQ(text, MD5_OF_NOTHING);
}

TEST(ToolboxDigests, Md5ContextServesOneDigest)
{
  Toolbox::MD5Context context;
  std::string text;
  // Export() closes the context even if nothing was appended; from then on an empty Append() is
  // refused as well.
  context.Export(text);
  EXPECT_RAISES(context.Append(""), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(context.Export(text), ErrorCode_BadSequenceOfCalls);
}

TEST(ToolboxDigests, Sha1MatchesThePublishedVectors)
{
  // FIPS 180-1, appendices A to C, after the empty message of NIST's validation suite.
  const std::pair<std::string, const char*> vectors[] = {
      {"", "da39a3ee-5e6b4b0d-3255bfef-95601890-afd80709"},
      {"abc", "a9993e36-4706816a-ba3e2571-7850c26c-9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e44-1c3bd26e-baae4aa1-f95129e5-e54670f1"},
      {std::string(1'000'000, 'a'), "34aa973c-d4c4daa4-f61eeb2b-dbad2731-6534016f"},
  };
  for (const auto& [message, expected] : vectors)
  {
    std::string text = "old";
    // The 20 bytes are written as five groups of eight digits with dashes between them, not as one
    // run.
    Toolbox::ComputeSHA1(text, message.data(), message.size());
    EXPECT_EQ(text, expected);
  }
}
}  // namespace
}  // namespace Tessark
