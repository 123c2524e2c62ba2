#pragma once

#include "Sources/IMemoryBuffer.h"

#include <cstddef>
#include <string>

namespace Tessark
{
// A memory buffer whose MoveToString() copies nothing. The caller owns what the factories return.
class StringMemoryBuffer : public IMemoryBuffer
{
public:
  // Leaves the argument empty.
  static IMemoryBuffer* CreateFromSwap(std::string& buffer);

  static IMemoryBuffer* CreateFromCopy(const std::string& buffer);

  // The range is that of Copy().
  static IMemoryBuffer* CreateFromCopy(const std::string& buffer, size_t start, size_t end);

  // Copies. Raises NullPointer for null data, unless the size is 0.
  static IMemoryBuffer* CreateFromBuffer(const void* data, size_t size);

  void Copy(const std::string& buffer) { buffer_ = buffer; }

  // Copies the bytes of [start, end) that the string has. Raises ParameterOutOfRange when the start
  // lies past the string or past the end.
  void Copy(const std::string& buffer, size_t start, size_t end);

  void Swap(std::string& buffer) { buffer_.swap(buffer); }

  void CopyToString(std::string& target) const override { target = buffer_; }
  void MoveToString(std::string& target) override;
  const void* GetData() const override { return buffer_.empty() ? nullptr : buffer_.data(); }
  size_t GetSize() const override { return buffer_.size(); }

private:
  std::string buffer_;
};
}  // namespace Tessark
