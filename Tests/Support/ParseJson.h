#pragma once

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <sstream>
#include <string>

namespace Tessark::Testing
{
// Straight through JsonCpp, which raises for a bad text. Integers that fit get the signed type, and
// do not compare equal to unsigned ones.
inline Json::Value ParseJson(const std::string& text)
{
  Json::Value value;
  std::istringstream(text) >> value;
  return value;
}
}  // namespace Tessark::Testing
