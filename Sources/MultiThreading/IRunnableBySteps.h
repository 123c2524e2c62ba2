#pragma once

#include "Sources/IDynamicObject.h"

namespace Tessark
{
// A long job, cut into steps so that it can share a thread with others.
class IRunnableBySteps : public IDynamicObject
{
public:
  // True when the job wants another step, false when it is finished.
  virtual bool Step() = 0;
};
}  // namespace Tessark
