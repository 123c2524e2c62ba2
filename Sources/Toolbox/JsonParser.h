#pragma once

#include <json/forwards.h>

#include <string>
#include <string_view>

namespace Tessark::Internals
{
// The one way into JsonCpp's reader. For a bad text, nesting too deep included, it logs nothing,
// leaves the target alone, and answers false with the reader's message in `errors`.
bool ParseJson(Json::Value& target, std::string& errors, std::string_view source,
               bool collectComments);
}  // namespace Tessark::Internals
