#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <json/value.h>

#include <cstdint>
#include <string>

namespace TessarkPlugins
{
// Raises ParameterOutOfRange for 4 GiB or more, as does each function here that sends a body. None
// of them notices a failure of the host.
void CheckAnswerSizeIsLessThan4GB(const std::string& answer);

void AnswerJson(const Json::Value& value, TessarkPluginRestOutput* output);
void AnswerString(const std::string& answer, const char* mimeType, TessarkPluginRestOutput* output);
void AnswerHttpError(uint16_t httpError, TessarkPluginRestOutput* output);
void AnswerHttpError(uint16_t httpError, TessarkPluginRestOutput* output, const std::string& answer,
                     const char* mimeType);
void AnswerMethodNotAllowed(TessarkPluginRestOutput* output, const char* allowedMethods);
}  // namespace TessarkPlugins
