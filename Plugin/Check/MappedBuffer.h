#pragma once

#include <cstddef>
#include <string_view>

namespace TessarkPlugins
{
// Bytes at addresses of their own, reserved up front for the most that they may grow to, so that
// growing never moves them: a string that grows holds its old and its new bytes at once, and an
// allocator need not hand back blocks joined at the end. Memory is committed as the buffer grows,
// and a page costs none until it is written. Raises std::bad_alloc where the system has no room.
// Linux only. One thread at a time.
class MappedBuffer
{
public:
  MappedBuffer() = default;

  // Reserves the addresses of `most` bytes, but no memory.
  explicit MappedBuffer(size_t most);

  MappedBuffer(MappedBuffer&& other) noexcept;
  MappedBuffer& operator=(MappedBuffer&& other) noexcept;
  MappedBuffer(const MappedBuffer&) = delete;
  MappedBuffer& operator=(const MappedBuffer&) = delete;
  ~MappedBuffer();

  char* GetData() const { return data_; }
  size_t GetSize() const { return size_; }
  std::string_view GetBytes() const { return {data_, size_}; }

  // Makes the first `size` bytes writable, at most those reserved. The bytes that were there keep
  // their place and their value; new ones are zeros.
  void Grow(size_t size);

  // Keeps the first `size` bytes, at most the current size, and gives back the memory and the
  // addresses after them: the buffer cannot grow again.
  void Trim(size_t size);

private:
  void Swap(MappedBuffer& other) noexcept;

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t most_ = 0;
  size_t committed_ = 0;  // Whole pages, from data_.
  size_t reserved_ = 0;   // Whole pages, from data_.
};
}  // namespace TessarkPlugins
