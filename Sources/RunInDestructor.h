#pragma once

#include "Sources/Logging.h"
#include "Sources/TessarkException.h"

namespace Tessark
{
// Does work that can fail on behalf of a destructor: a TessarkException is logged and goes no
// further.
template <typename Action>
void RunInDestructor(Action&& action)
{
  try
  {
    action();
  }
  catch (const TessarkException& e)
  {
    LOG(ERROR) << "Exception in destructor: " << e.What();
  }
}
}  // namespace Tessark
