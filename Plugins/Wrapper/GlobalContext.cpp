/*
 * Keeps the one host context of the plugin and sends service calls through it. SetGlobalContext()
 * must come before InvokeService(), which raises otherwise, whereas the log functions fall silent
 * without a context.
 */
#include "Plugins/Wrapper/GlobalContext.h"

#include "Plugins/Wrapper/Failures.h"

namespace TessarkPlugins
{
namespace
{
TessarkPluginContext* globalContext_ = nullptr;
std::string pluginName_;

void Log(_TessarkPluginService service, const std::string& message)
{
  // Without this test, GetGlobalContext() would raise BadSequenceOfCalls, and LogAndRaise() would
  // lose the error that it is about to report.
  if (HasGlobalContext())
  {
    InvokeService(service, message.c_str());
  }
}
}  // namespace

void SetGlobalContext(TessarkPluginContext* context)
{
  if (context == nullptr)
  {
    Raise(Tessark::ErrorCode_NullPointer);
  }
  // Even the same pointer is refused a second time; ResetGlobalContext() has to come first.
  if (HasGlobalContext())
  {
    Raise(Tessark::ErrorCode_BadSequenceOfCalls);
  }
  globalContext_ = context;
}

void SetGlobalContext(TessarkPluginContext* context, const char* pluginName)
{
  // Stored first, so that a refused context leaves the earlier name in place. `pluginName` must
  // not be null, as std::string cannot be assigned from it.
  SetGlobalContext(context);
  pluginName_ = pluginName;
}

void ResetGlobalContext()
{
  globalContext_ = nullptr;
  pluginName_.clear();
}

bool HasGlobalContext()
{
  return globalContext_ != nullptr;
}

TessarkPluginContext* GetGlobalContext()
{
  if (!HasGlobalContext())
  {
    Raise(Tessark::ErrorCode_BadSequenceOfCalls);
  }
  return globalContext_;
}

TessarkPluginErrorCode InvokeService(_TessarkPluginService service, const void* parameters)
{
  TessarkPluginContext* context = GetGlobalContext();
  return context->InvokeService(context, service, parameters);
}

void LogError(const std::string& message)
{
  Log(_TessarkPluginService_LogError, message);
}

void LogWarning(const std::string& message)
{
  Log(_TessarkPluginService_LogWarning, message);
}

void LogInfo(const std::string& message)
{
  Log(_TessarkPluginService_LogInfo, message);
}
}  // namespace TessarkPlugins
