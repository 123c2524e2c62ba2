#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/HttpHeaders.h"

#include <map>
#include <string>

namespace TessarkPlugins
{
using GetArguments = std::map<std::string, std::string>;

// A key that is repeated keeps its last value; a key without a value has the empty text.
void GetGetArguments(GetArguments& result, const TessarkPluginHttpRequest* request);
void GetHttpHeaders(HttpHeaders& result, const TessarkPluginHttpRequest* request);

// In the form a=1&b&c=3, in the request's order. Nothing is escaped.
void SerializeGetArguments(std::string& output, const TessarkPluginHttpRequest* request);
}  // namespace TessarkPlugins
