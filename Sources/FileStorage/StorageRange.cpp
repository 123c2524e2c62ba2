/*
 * Parses, checks and applies a byte range whose two bounds are optional. The setters accept the
 * bounds in either order and without a check, so the methods that use the range call SanityCheck
 * first. GetContentLength holds the test against the size of the resource, and both
 * FormatHttpContentRange and Extract rely on it.
 */
#include "Sources/FileStorage/StorageRange.h"

#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <string_view>
#include <vector>

namespace Tessark
{
namespace
{
std::optional<uint64_t> ParseBound(const std::string& token)
{
  // A missing bound is legal: "100-" gives a start only, and "-" gives no bounds at all.
  if (token.empty())
  {
    return std::nullopt;
  }

  uint64_t bound = 0;
  if (!SerializationToolbox::ParseUnsignedInteger64(bound, token))
  {
    throw TessarkException(ErrorCode_BadRange);
  }
  return bound;
}
}  // namespace

StorageRange StorageRange::ParseHttpRange(const std::string& value)
{
  constexpr std::string_view UNIT = "bytes=";
  if (!Toolbox::StartsWith(value, UNIT))
  {
    throw TessarkException(ErrorCode_BadRange);
  }

  std::vector<std::string> tokens;
  Toolbox::TokenizeString(tokens, value.substr(UNIT.size()), '-');
  // A list of ranges fails here or in ParseBound: "0-1,5-6" is cut at its dashes into three
  // pieces.
  if (tokens.size() != 2)
  {
    throw TessarkException(ErrorCode_BadRange);
  }

  StorageRange range;
  range.start_ = ParseBound(tokens[0]);
  range.end_ = ParseBound(tokens[1]);
  range.SanityCheck();
  return range;
}

uint64_t StorageRange::GetContentLength(uint64_t fullSize) const
{
  SanityCheck();

  const uint64_t start = start_.value_or(0);
  // Once this has passed, the subtraction below cannot wrap and adding 1 to the end cannot
  // overflow.
  if (start >= fullSize || (end_ && *end_ >= fullSize))
  {
    throw TessarkException(ErrorCode_BadRange);
  }
  // The end is inclusive, hence the 1: bounds 10 and 19 give 10 bytes.
  return (end_ ? *end_ + 1 : fullSize) - start;
}

std::string StorageRange::FormatHttpContentRange(uint64_t fullSize) const
{
  const uint64_t start = start_.value_or(0);
  // The length is at least 1, so this cannot wrap. Start 10 without an end, in 100 bytes, has
  // length 90 and ends at 99.
  const uint64_t end = start + GetContentLength(fullSize) - 1;
  return "bytes " + std::to_string(start) + "-" + std::to_string(end) + "/" +
         std::to_string(fullSize);
}

void StorageRange::Extract(std::string& target, const void* buffer, size_t size) const
{
  SanityCheck();

  std::string_view bytes = ViewBytes(buffer, size);
  // A range without bounds bypasses GetContentLength, which would refuse an empty buffer.
  if (HasStart() || HasEnd())
  {
    bytes = bytes.substr(start_.value_or(0), GetContentLength(size));
  }
  target = bytes;
}

void StorageRange::Extract(std::string& target, const std::string& source) const
{
  Extract(target, source.data(), source.size());
}

void StorageRange::SanityCheck() const
{
  if (start_ && end_ && *end_ < *start_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
}

uint64_t StorageRange::GetBound(const std::optional<uint64_t>& bound) const
{
  SanityCheck();
  if (!bound)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return *bound;
}
}  // namespace Tessark
