#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>

namespace TessarkPlugins
{
// For bad text, nesting too deep included, the readers log the reason through LogError() and answer
// false, with the target unchanged. All accept comments; those "without comments" drop them.
bool ReadJson(Json::Value& target, const std::string& source);
bool ReadJson(Json::Value& target, const void* buffer, size_t size);
bool ReadJsonWithoutComments(Json::Value& target, const std::string& source);
bool ReadJsonWithoutComments(Json::Value& target, const void* buffer, size_t size);

// On one line.
void WriteFastJson(std::string& target, const Json::Value& source);

// Indented by three spaces.
void WriteStyledJson(std::string& target, const Json::Value& source);

namespace Internals
{
// Raises BadFileFormat for bad text.
void ConvertToJson(Json::Value& target, const void* buffer, size_t size, bool collectComments);
}  // namespace Internals
}  // namespace TessarkPlugins
