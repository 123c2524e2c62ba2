/*
 * Checks byte ranges whose two bounds are inclusive and optional, whether parsed from an HTTP
 * header or set by hand. A range is first built without knowing the resource; only the length, the
 * Content-Range text and the extraction compare it with an actual size. Errors therefore come at
 * two moments: malformed text fails in the parser, while a bound beyond the resource fails on use.
 */
#include "Sources/FileStorage/StorageRange.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Tessark;

namespace
{
// Expects the three operations that need a size to fail alike, and a failed extraction to leave
// its target as it was.
void ExpectRefusal(const StorageRange& range, const std::string& resource, ErrorCode code)
{
  std::string target = "untouched";
  EXPECT_RAISES(range.GetContentLength(resource.size()), code);
  EXPECT_RAISES(range.FormatHttpContentRange(resource.size()), code);
  EXPECT_RAISES(range.Extract(target, resource), code);
  EXPECT_EQ(target, "untouched");
}
}  // namespace

TEST(StorageRange, HeaderDesignatesInclusiveBytes)
{
  // A missing start stands for byte 0 and a missing end for the last byte. So "bytes=-3" gives
  // bytes 0 to 3, which are four bytes, and "bytes=02-" gives 2 to 5 of 6.
  const struct
  {
    const char* header;
    std::string bytes;
    const char* contentRange;
  } cases[] = {
      {"bytes=0-0", "a", "bytes 0-0/6"},   {"bytes=1-3", "bcd", "bytes 1-3/6"},
      {"bytes=5-5", "f", "bytes 5-5/6"},   {"bytes=02-", "cdef", "bytes 2-5/6"},
      {"bytes=-3", "abcd", "bytes 0-3/6"}, {"bytes=-", "abcdef", "bytes 0-5/6"},
  };

  for (const auto& expected : cases)
  {
    SCOPED_TRACE(expected.header);
    const StorageRange range = StorageRange::ParseHttpRange(expected.header);
    std::string bytes = "abcdef";
    // Source and target are the same string, so the extraction must not clear the target before it
    // has read the source.
    range.Extract(bytes, bytes);
    EXPECT_EQ(bytes, expected.bytes);
    EXPECT_EQ(range.GetContentLength(6), expected.bytes.size());
    EXPECT_EQ(range.FormatHttpContentRange(6), expected.contentRange);
  }
}

TEST(StorageRange, BoundsAreOptionalAndHave64Bits)
{
  // The end is UINT64_MAX - 1, the largest whose length, end + 1, still fits in 64 bits.
  StorageRange range = StorageRange::ParseHttpRange("bytes=-18446744073709551614");
  EXPECT_FALSE(range.HasStart());
  EXPECT_RAISES(range.GetStartInclusive(), ErrorCode_BadSequenceOfCalls);
  EXPECT_EQ(range.GetEndInclusive(), UINT64_MAX - 1);
  EXPECT_EQ(range.GetContentLength(UINT64_MAX), UINT64_MAX);

  range = StorageRange::ParseHttpRange("bytes=4294967296-");
  EXPECT_FALSE(range.HasEnd());
  EXPECT_RAISES(range.GetEndInclusive(), ErrorCode_BadSequenceOfCalls);
  EXPECT_EQ(range.GetStartInclusive(), 4294967296u);
  // The missing end becomes 5000000000 - 1. Both bounds exceed 32 bits.
  EXPECT_EQ(range.FormatHttpContentRange(5000000000), "bytes 4294967296-4999999999/5000000000");
}

TEST(StorageRange, RefusesMalformedHeaders)
{
  // The last header holds 2^64, one more than a 64-bit bound can take.
  for (const char* header :
       {"", "bytes=", "bytes=1", "Bytes=1-2", " bytes=1-2", "bytes=1-2,4-5", "bytes=1-2-3",
        "bytes=a-2", "bytes=1-2x", "bytes=18446744073709551616-"})
  {
    SCOPED_TRACE(header);
    EXPECT_RAISES(StorageRange::ParseHttpRange(header), ErrorCode_BadRange);
  }
}

TEST(StorageRange, MustLieInsideItsResource)
{
  // The last valid position in "abcdef" is 5, so a bound of 6 is already outside. These headers
  // parse well and fail only against the resource.
  for (const char* header : {"bytes=6-", "bytes=-6", "bytes=2-6", "bytes=0-18446744073709551615"})
  {
    SCOPED_TRACE(header);
    ExpectRefusal(StorageRange::ParseHttpRange(header), "abcdef", ErrorCode_BadRange);
  }
  ExpectRefusal(StorageRange::ParseHttpRange("bytes=0-"), "", ErrorCode_BadRange);
}

TEST(StorageRange, MustNotEndBeforeItsStart)
{
  EXPECT_RAISES(StorageRange::ParseHttpRange("bytes=3-2"), ErrorCode_BadSequenceOfCalls);

  StorageRange range;
  // The setters accept reversed bounds, since either may be set first; the getters and the
  // operations then refuse them.
  range.SetStartInclusive(3);
  range.SetEndInclusive(2);
  EXPECT_RAISES(range.GetStartInclusive(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(range.GetEndInclusive(), ErrorCode_BadSequenceOfCalls);
  ExpectRefusal(range, "abcdef", ErrorCode_BadSequenceOfCalls);
}

TEST(StorageRange, WholeOfAnEmptyResourceCanOnlyBeExtracted)
{
  // Inclusive bounds cannot describe zero bytes, so there is no length or Content-Range to give,
  // but extraction can still yield an empty string.
  const StorageRange whole;
  EXPECT_RAISES(whole.GetContentLength(0), ErrorCode_BadRange);
  EXPECT_RAISES(whole.FormatHttpContentRange(0), ErrorCode_BadRange);

  std::string target = "stale";
  EXPECT_RAISES(whole.Extract(target, nullptr, 1), ErrorCode_NullPointer);
  whole.Extract(target, nullptr, 0);
  EXPECT_EQ(target, "");
}
