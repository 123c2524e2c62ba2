#pragma once

#include "Sources/TessarkException.h"

#include <memory>

namespace Tessark
{
// Passes a smart pointer through, or raises NullPointer when it is empty.
template <typename Pointer>
Pointer RequireNonNull(Pointer pointer)
{
  if (!pointer)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }
  return pointer;
}

// Raises NullPointer for a null object.
template <typename T>
std::unique_ptr<T> TakeOwnership(T* object)
{
  return RequireNonNull(std::unique_ptr<T>(object));
}
}  // namespace Tessark
