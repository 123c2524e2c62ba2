/*
 * Finds a table row by its name whatever the case of the letters. LookupValueIgnoringCase() scans
 * the rows in order and returns the first match, and ValueOfIgnoringCase() turns its empty result
 * into an exception.
 */
#pragma once

#include "Sources/NameTable.h"
#include "Sources/Toolbox/Ascii.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

// As LookupValue() and ValueOf(), with ASCII letters matching in either case.
namespace Tessark
{
template <typename T, std::size_t N>
std::optional<T> LookupValueIgnoringCase(const Named<T> (&table)[N], std::string_view name)
{
  const auto isSameLetter = [](char a, char b) { return Ascii::ToUpper(a) == Ascii::ToUpper(b); };
  for (const Named<T>& row : table)
  {
    const std::string_view known = row.name;
    // Giving both ends makes texts of different lengths unequal and keeps the comparison within
    // them: "PNG" finds "Png", but "pn" does not.
    if (std::equal(name.begin(), name.end(), known.begin(), known.end(), isSameLetter))
    {
      return row.value;
    }
  }
  return std::nullopt;
}

template <typename T, std::size_t N>
T ValueOfIgnoringCase(const Named<T> (&table)[N], std::string_view name)
{
  if (const std::optional<T> value = LookupValueIgnoringCase(table, name))
  {
    return *value;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}
}  // namespace Tessark
