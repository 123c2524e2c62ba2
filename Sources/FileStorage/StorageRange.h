#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Tessark
{
// A range of bytes with inclusive bounds. Without a start it begins at byte 0, and without an end
// it runs to the last byte of the resource.
//
// Reading a bound that is absent, or using a range that ends before its start, raises
// BadSequenceOfCalls. A range that is not wholly inside its resource raises BadRange.
class StorageRange
{
public:
  // Reads the value of a Range header that holds a single range, else raises BadRange. Unlike in
  // RFC 9110, "bytes=-500" means bytes 0 to 500, not the last 500 bytes.
  static StorageRange ParseHttpRange(const std::string& value);

  void SetStartInclusive(uint64_t start) { start_ = start; }
  void SetEndInclusive(uint64_t end) { end_ = end; }

  bool HasStart() const { return start_.has_value(); }
  bool HasEnd() const { return end_.has_value(); }

  uint64_t GetStartInclusive() const { return GetBound(start_); }
  uint64_t GetEndInclusive() const { return GetBound(end_); }

  // No range is inside an empty resource.
  uint64_t GetContentLength(uint64_t fullSize) const;

  // The value of a Content-Range header, such as "bytes 0-99/100".
  std::string FormatHttpContentRange(uint64_t fullSize) const;

  // As an exception, a range without bounds extracts nothing from an empty buffer. Raises
  // NullPointer for a null buffer of a non-zero size. A failure leaves `target` alone.
  void Extract(std::string& target, const void* buffer, size_t size) const;
  void Extract(std::string& target, const std::string& source) const;

private:
  void SanityCheck() const;
  uint64_t GetBound(const std::optional<uint64_t>& bound) const;

  std::optional<uint64_t> start_;
  std::optional<uint64_t> end_;
};
}  // namespace Tessark
