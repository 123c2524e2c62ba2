#include "Sources/ChunkedBuffer.h"

#include "Sources/TessarkException.h"

#include <cassert>
#include <cstring>
#include <new>
#include <stdexcept>

namespace Tessark
{
namespace
{
constexpr size_t DEFAULT_PENDING_BUFFER_SIZE = 16384;

template <typename Action>
void Allocate(Action&& action)
{
  try
  {
    action();
  }
  catch (const std::bad_alloc&)
  {
    throw TessarkException(ErrorCode_NotEnoughMemory);
  }
  catch (const std::length_error&)
  {
    throw TessarkException(ErrorCode_NotEnoughMemory);
  }
}
}  // namespace

ChunkedBuffer::ChunkedBuffer()
{
  SetPendingBufferSize(DEFAULT_PENDING_BUFFER_SIZE);
}

void ChunkedBuffer::AddChunk(const void* chunkData, size_t chunkSize)
{
  if (chunkSize == 0)
  {
    return;
  }
  assert(chunkData != nullptr);

  if (chunkSize > pendingBuffer_.size() - pendingPos_)
  {
    FlushPendingBuffer();
    if (chunkSize >= pendingBuffer_.size())
    {
      StoreChunk(static_cast<const char*>(chunkData), chunkSize);
      return;
    }
  }

  std::memcpy(&pendingBuffer_[pendingPos_], chunkData, chunkSize);
  pendingPos_ += chunkSize;
}

void ChunkedBuffer::AddChunk(const std::string& chunk)
{
  AddChunk(chunk.data(), chunk.size());
}

void ChunkedBuffer::AddChunk(std::string::const_iterator begin, std::string::const_iterator end)
{
  assert(begin <= end);
  if (begin != end)
  {
    AddChunk(&*begin, static_cast<size_t>(end - begin));
  }
}

void ChunkedBuffer::SetPendingBufferSize(size_t size)
{
  FlushPendingBuffer();
  Allocate([&] { pendingBuffer_.resize(size); });
}

void ChunkedBuffer::Flatten(std::string& result)
{
  FlushPendingBuffer();

  if (chunks_.size() == 1)
  {
    result.swap(chunks_.front());
    chunks_.clear();
  }
  else
  {
    result.clear();
    Allocate([&] { result.reserve(numBytes_); });
    for (; !chunks_.empty(); chunks_.pop_front())
    {
      result += chunks_.front();
    }
  }

  if (result.size() != numBytes_)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
  numBytes_ = 0;
}

void ChunkedBuffer::StoreChunk(const char* data, size_t size)
{
  Allocate([&] { chunks_.emplace_back(data, size); });
  numBytes_ += size;
}

void ChunkedBuffer::FlushPendingBuffer()
{
  if (pendingPos_ != 0)
  {
    StoreChunk(pendingBuffer_.data(), pendingPos_);
    pendingPos_ = 0;
  }
}
}  // namespace Tessark
