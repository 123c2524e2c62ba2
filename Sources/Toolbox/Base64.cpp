/*
 * Converts between bytes and Base64 text, building each output in a local string, so that the
 * input may be a view of the result itself.
 */
#include "Sources/base64.h"

#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/Ascii.h"

#include <algorithm>

namespace Tessark
{
void Toolbox::EncodeBase64(std::string& result, std::string_view data)
{
  std::string encoded;
  base64_encode(encoded, data);
  result = std::move(encoded);
}

void Toolbox::DecodeBase64(std::string& result, std::string_view data)
{
  const auto isAllowed = [](char c)
  { return Ascii::IsAlphanumeric(c) || Ascii::IsOneOf(c, "+/="); };
  // A '=' passes this check at any position, not only at the end.
  if (!std::all_of(data.begin(), data.end(), isAllowed))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  std::string decoded;
  base64_decode(decoded, data);
  result = std::move(decoded);
}
}  // namespace Tessark
