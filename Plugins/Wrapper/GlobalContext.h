#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <string>

namespace TessarkPlugins
{
// The context is stored without a lock: set it at start-up, before any other thread reads it.
// Raises NullPointer for a null context, and BadSequenceOfCalls while one is stored.
void SetGlobalContext(TessarkPluginContext* context);
void SetGlobalContext(TessarkPluginContext* context, const char* pluginName);

void ResetGlobalContext();
bool HasGlobalContext();

// Raises BadSequenceOfCalls when none is stored.
TessarkPluginContext* GetGlobalContext();

// The one way into the host. `parameters` is the service's record, or its text.
TessarkPluginErrorCode InvokeService(_TessarkPluginService service, const void* parameters);

// Invokes a service for the one result that it writes through the field `output` of its record.
// Answers `fallback` when the host fails or writes nothing.
//
//   QueryService(_TessarkPluginService_GetPeers, {}, &_TessarkPluginGetPeers::peers)
template <typename Record, typename Result>
Result QueryService(_TessarkPluginService service, Record record, Result* Record::*output,
                    Result fallback = Result())
{
  Result result = fallback;
  record.*output = &result;
  return InvokeService(service, &record) == TessarkPluginErrorCode_Success ? result : fallback;
}

// Hand the bare text to the host's log. They never raise, and do nothing without a context.
void LogError(const std::string& message);
void LogWarning(const std::string& message);
void LogInfo(const std::string& message);

namespace Internals
{
// A record tells an absent body or credential by a null pointer.
inline const char* NullIfEmpty(const std::string& text)
{
  return text.empty() ? nullptr : text.c_str();
}
}  // namespace Internals
}  // namespace TessarkPlugins
