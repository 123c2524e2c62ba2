#pragma once

#include "Sources/IMemoryBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessark
{
// A memory buffer that adopts a raw block together with the function that frees it.
class MallocMemoryBuffer : public IMemoryBuffer
{
public:
  using FreeFunction = void (*)(void* buffer);

  ~MallocMemoryBuffer() override;

  // Frees the previous block, then takes ownership of this one. The caller keeps a block of size 0,
  // and a block that is refused: with NullPointer if it is null, with ParameterOutOfRange if the
  // function is.
  void Assign(void* buffer, uint64_t size, FreeFunction freeFunction);

  void Clear();

  void CopyToString(std::string& target) const override;
  void MoveToString(std::string& target) override;
  const void* GetData() const override { return buffer_; }
  size_t GetSize() const override { return size_; }

private:
  // Either all three are set, or none is.
  void* buffer_ = nullptr;
  size_t size_ = 0;
  FreeFunction free_ = nullptr;
};
}  // namespace Tessark
