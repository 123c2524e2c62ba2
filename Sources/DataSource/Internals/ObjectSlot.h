#pragma once

#include "Sources/IDynamicObject.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <memory>

namespace Tessark::Internals
{
// Owns at most one object. Asking an empty slot for it raises BadSequenceOfCalls.
class ObjectSlot
{
public:
  // Destroys the previous object. Raises NullPointer for null.
  void Set(IDynamicObject* object) { object_ = TakeOwnership(object); }

  bool IsSet() const { return object_ != nullptr; }

  const IDynamicObject& Get() const
  {
    CheckIsSet();
    return *object_;
  }

  IDynamicObject* Release()
  {
    CheckIsSet();
    return object_.release();
  }

private:
  void CheckIsSet() const
  {
    if (!object_)
    {
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
    }
  }

  std::unique_ptr<IDynamicObject> object_;
};
}  // namespace Tessark::Internals
