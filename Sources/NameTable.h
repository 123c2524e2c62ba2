#pragma once

#include "Sources/TessarkException.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace Tessark
{
// A row of a table that serves both directions between an enumeration and its texts. Where several
// rows match, the first one wins.
template <typename T>
struct Named
{
  T value;
  const char* name;
};

// Null when the table lacks the value.
template <typename T, std::size_t N>
const char* LookupName(const Named<T> (&table)[N], T value)
{
  for (const Named<T>& row : table)
  {
    if (row.value == value)
    {
      return row.name;
    }
  }
  return nullptr;
}

template <typename T, std::size_t N>
std::optional<T> LookupValue(const Named<T> (&table)[N], std::string_view name)
{
  for (const Named<T>& row : table)
  {
    if (row.name == name)
    {
      return row.value;
    }
  }
  return std::nullopt;
}

// Raises ParameterOutOfRange when the table lacks the value.
template <typename T, std::size_t N>
const char* NameOf(const Named<T> (&table)[N], T value)
{
  if (const char* name = LookupName(table, value))
  {
    return name;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}

// Raises ParameterOutOfRange when the table lacks the name.
template <typename T, std::size_t N>
T ValueOf(const Named<T> (&table)[N], std::string_view name)
{
  if (const std::optional<T> value = LookupValue(table, name))
  {
    return *value;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}
}  // namespace Tessark
