#pragma once

#include "Sources/NameTable.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cstddef>
#include <locale>
#include <string_view>

namespace Tessark
{
// As ValueOf(), with ASCII letters matching in either case.
template <typename T, std::size_t N>
T ValueOfIgnoringCase(const Named<T> (&table)[N], std::string_view name)
{
  for (const Named<T>& row : table)
  {
    if (boost::iequals(name, row.name, std::locale::classic()))
    {
      return row.value;
    }
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}
}  // namespace Tessark
