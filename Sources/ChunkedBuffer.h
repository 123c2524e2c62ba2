#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <list>
#include <string>

namespace Tessark
{
// Accumulates bytes piece by piece. Small pieces are gathered in a pending buffer, so that they
// cost no allocation. Running out of memory raises NotEnoughMemory and loses none of the content.
// Not thread-safe.
class ChunkedBuffer : private boost::noncopyable
{
public:
  ChunkedBuffer();

  size_t GetNumBytes() const { return numBytes_ + pendingPos_; }

  void AddChunk(const void* chunkData, size_t chunkSize);
  void AddChunk(const std::string& chunk);
  void AddChunk(std::string::const_iterator begin, std::string::const_iterator end);

  // 16384 bytes at first. With 0, each piece is stored on its own.
  void SetPendingBufferSize(size_t size);
  size_t GetPendingBufferSize() const { return pendingBuffer_.size(); }

  // Replaces the result with the whole content, and leaves this buffer empty.
  void Flatten(std::string& result);

private:
  using Chunks = std::list<std::string>;

  void StoreChunk(const char* data, size_t size);
  void FlushPendingBuffer();

  // The content is the chunks, then the first pendingPos_ bytes of pendingBuffer_.
  size_t numBytes_ = 0;  // In chunks_ only.
  Chunks chunks_;
  std::string pendingBuffer_;
  size_t pendingPos_ = 0;
};
}  // namespace Tessark
