#pragma once

#include "Tests/Host/ServiceTable.h"

#include <json/reader.h>
#include <json/value.h>

#include <sstream>
#include <string>
#include <string_view>

namespace Tessark::Testing
{
// Throws the Refusal BadFileFormat for a text that is not JSON.
inline Json::Value ParseOrRefuse(std::string_view text)
{
  std::istringstream stream{std::string(text)};
  Json::Value value;
  if (!Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, nullptr))
  {
    throw Refusal{TessarkPluginErrorCode_BadFileFormat};
  }
  return value;
}
}  // namespace Tessark::Testing
