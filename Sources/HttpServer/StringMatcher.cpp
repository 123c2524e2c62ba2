#include "Sources/HttpServer/StringMatcher.h"

#include "Sources/TessarkException.h"

namespace Tessark
{
bool StringMatcher::Apply(Iterator start, Iterator end)
{
  if (end < start)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  // The start of an empty range may be the end of its string, which cannot be dereferenced.
  const char* bytes = start == end ? nullptr : &*start;
  start_ = start;
  return matcher_.Apply(bytes, bytes + (end - start));
}
}  // namespace Tessark
