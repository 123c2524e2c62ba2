#pragma once

#include "Sources/IDynamicObject.h"

#include <string>

namespace Tessark::Deprecated
{
class ICachePageProvider
{
public:
  virtual ~ICachePageProvider() = default;

  // The content of the page, never null. The caller owns it.
  virtual IDynamicObject* Provide(const std::string& id) = 0;
};
}  // namespace Tessark::Deprecated
