/*
 * Parses arbitrary bytes as an HTTP Range header and holds the resulting range against bounds
 * worked out here independently. A length and a Content-Range must exist exactly when the range
 * lies inside the resource, for an empty, an input-sized and a largest possible resource. The
 * extracted bytes are then compared with a plain substring of the input.
 */
#include "Sources/FileStorage/StorageRange.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace Tessark;
using Fuzzing::Require;

namespace
{
// Nothing when the operation refuses in one of the two documented ways.
template <typename Operation>
auto Attempt(Operation operation) -> std::optional<decltype(operation())>
{
  try
  {
    return operation();
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_BadRange ||
            e.GetErrorCode() == ErrorCode_BadSequenceOfCalls);
    return std::nullopt;
  }
}
}  // namespace

// The input is a Range header, and also the resource that it is applied to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input(data, data + size);
  const std::optional<StorageRange> range =
      Attempt([&] { return StorageRange::ParseHttpRange(input); });
  if (!range)
  {
    return 0;
  }

  const uint64_t start = range->HasStart() ? range->GetStartInclusive() : 0;
  for (const uint64_t fullSize : {uint64_t(0), uint64_t(size), UINT64_MAX})
  {
    // For an empty resource the subtraction wraps to UINT64_MAX, which is not below a size of 0,
    // so an open range counts as outside.
    const uint64_t end = range->HasEnd() ? range->GetEndInclusive() : fullSize - 1;
    const bool isInside = start <= end && end < fullSize;
    const auto length = Attempt([&] { return range->GetContentLength(fullSize); });
    const auto header = Attempt([&] { return range->FormatHttpContentRange(fullSize); });
    Require(length.has_value() == isInside && header.has_value() == isInside);
    Require(!isInside || *length == end - start + 1);
  }

  const auto extracted = Attempt(
      [&]
      {
        std::string bytes;
        range->Extract(bytes, data, size);
        return bytes;
      });
  const auto length = Attempt([&] { return range->GetContentLength(size); });
  // An empty optional equals no string, so a refused extraction fails here when a length exists.
  Require(length ? extracted == input.substr(start, *length) : !extracted);
  return 0;
}
