#pragma once

#include "Plugins/Wrapper/HttpHeaders.h"

#include <json/value.h>

#include <cstddef>
#include <string>

namespace TessarkPlugins
{
// Calls to the host's own REST API; with `applyPlugins`, the routes of plugins are served too. They
// answer false when the resource does not exist, and raise the host's code for any other failure.
// `result` is only written when they answer true.
bool RestApiGetString(std::string& result, const std::string& uri, bool applyPlugins);
bool RestApiGetString(std::string& result, const std::string& uri, const HttpHeaders& httpHeaders,
                      bool applyPlugins);
bool RestApiDelete(const std::string& uri, bool applyPlugins);

// With these, an empty answer leaves `result` as it was. Where JSON is wanted, any other answer
// that is not JSON raises BadFileFormat.
bool RestApiGet(Json::Value& result, const std::string& uri, bool applyPlugins);
bool RestApiGet(Json::Value& result, const std::string& uri, const HttpHeaders& httpHeaders,
                bool applyPlugins);
bool RestApiPost(std::string& result, const std::string& uri, const void* body, size_t bodySize,
                 bool applyPlugins);
bool RestApiPost(Json::Value& result, const std::string& uri, const void* body, size_t bodySize,
                 bool applyPlugins);
bool RestApiPost(Json::Value& result, const std::string& uri, const Json::Value& body,
                 bool applyPlugins);
bool RestApiPut(Json::Value& result, const std::string& uri, const void* body, size_t bodySize,
                bool applyPlugins);
bool RestApiPut(Json::Value& result, const std::string& uri, const Json::Value& body,
                bool applyPlugins);
}  // namespace TessarkPlugins
