#pragma once

#include <charconv>
#include <iterator>
#include <limits>
#include <string>

namespace Tessark
{
// As "%.9g" for a float and "%.17g" for a double, which read back exactly, but the host's locale
// cannot turn the decimal point into a comma.
template <typename Real>
std::string FormatReal(Real real)
{
  constexpr int DIGITS = std::numeric_limits<Real>::max_digits10;
  char text[32];
  return {text, std::to_chars(text, std::end(text), real, std::chars_format::general, DIGITS).ptr};
}
}  // namespace Tessark
