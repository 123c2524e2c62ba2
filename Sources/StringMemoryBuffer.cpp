#include "Sources/StringMemoryBuffer.h"

#include "Sources/TessarkException.h"
#include "Sources/ViewBytes.h"

#include <memory>
#include <utility>

namespace Tessark
{
IMemoryBuffer* StringMemoryBuffer::CreateFromSwap(std::string& buffer)
{
  auto result = std::make_unique<StringMemoryBuffer>();
  result->Swap(buffer);
  return result.release();
}

IMemoryBuffer* StringMemoryBuffer::CreateFromCopy(const std::string& buffer)
{
  auto result = std::make_unique<StringMemoryBuffer>();
  result->Copy(buffer);
  return result.release();
}

IMemoryBuffer* StringMemoryBuffer::CreateFromCopy(const std::string& buffer, size_t start,
                                                  size_t end)
{
  auto result = std::make_unique<StringMemoryBuffer>();
  result->Copy(buffer, start, end);
  return result.release();
}

IMemoryBuffer* StringMemoryBuffer::CreateFromBuffer(const void* data, size_t size)
{
  std::string copy(ViewBytes(data, size));
  return CreateFromSwap(copy);
}

void StringMemoryBuffer::Copy(const std::string& buffer, size_t start, size_t end)
{
  if (start > buffer.size() || start > end)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  buffer_.assign(buffer, start, end - start);
}

void StringMemoryBuffer::MoveToString(std::string& target)
{
  target = std::exchange(buffer_, std::string());
}
}  // namespace Tessark
