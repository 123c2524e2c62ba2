#pragma once

#include "Sources/DataSource/IDataIdentifier.h"
#include "Sources/DataSource/Internals/ObjectSlot.h"

namespace Tessark
{
// An identifier that can carry user data. Asking for absent user data raises BadSequenceOfCalls.
class BaseDataIdentifier : public IDataIdentifier
{
public:
  // Takes ownership, and destroys the previous user data. Raises NullPointer for null.
  void SetUserData(IDynamicObject* userData) { userData_.Set(userData); }

  bool HasUserData() const override { return userData_.IsSet(); }
  const IDynamicObject& GetUserData() const override { return userData_.Get(); }
  IDynamicObject* ReleaseUserData() override { return userData_.Release(); }

private:
  Internals::ObjectSlot userData_;
};
}  // namespace Tessark
