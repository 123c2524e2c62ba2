/*
 * Holds one raw block and frees it once, with the function it came with: on Clear(), on the next
 * Assign(), after MoveToString() or at destruction.
 */
#include "Sources/MallocMemoryBuffer.h"

#include "Sources/RunInDestructor.h"
#include "Sources/TessarkException.h"
#include "Sources/ViewBytes.h"

#include <utility>

namespace Tessark
{
MallocMemoryBuffer::~MallocMemoryBuffer()
{
  RunInDestructor([this] { Clear(); });
}

void MallocMemoryBuffer::Assign(void* buffer, uint64_t size, FreeFunction freeFunction)
{
  // Done before the checks, so the previous block is gone even if the new one is refused.
  Clear();

  if (size == 0)
  {
    return;
  }
  if (buffer == nullptr)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }
  if (freeFunction == nullptr)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange, "No valid free() function provided");
  }

  buffer_ = buffer;
  size_ = size;
  free_ = freeFunction;
}

void MallocMemoryBuffer::Clear()
{
  if (size_ != 0)
  {
    // The block is forgotten first, so that it is never freed twice should the function throw.
    const FreeFunction freeFunction = std::exchange(free_, nullptr);
    size_ = 0;
    freeFunction(std::exchange(buffer_, nullptr));
  }
}

void MallocMemoryBuffer::CopyToString(std::string& target) const
{
  target = ViewBytes(buffer_, size_);
}

void MallocMemoryBuffer::MoveToString(std::string& target)
{
  // The block is freed only after the copy, so a copy that throws loses nothing.
  CopyToString(target);
  Clear();
}
}  // namespace Tessark
