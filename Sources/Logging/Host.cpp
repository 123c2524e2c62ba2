#include "Sources/Logging.h"
#include "Sources/Logging/Internals.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <atomic>

namespace Tessark::Logging
{
namespace
{
// The framework lies beneath the host's C header, so it declares the little that it needs of it.
// Some of these services are also newer than that header.
enum _TessarkPluginService : int32_t
{
  _TessarkPluginService_LogInfo = 1,
  _TessarkPluginService_LogWarning = 2,
  _TessarkPluginService_LogError = 3,
  _TessarkPluginService_SetCurrentThreadName = 44,
  _TessarkPluginService_LogMessage = 45,
  _TessarkPluginService_ClearCurrentThreadName = 64,
  _TessarkPluginService_INTERNAL = 0x7fffffff,
};

struct _TessarkPluginContext_t
{
  void* pluginsManager;
  const char* tessarkVersion;
  void (*Free)(void* buffer);
  int32_t (*InvokeService)(_TessarkPluginContext_t* context, _TessarkPluginService service,
                           const void* parameters);
};

struct _TessarkPluginLogMessage
{
  const char* message;
  const char* plugin;
  const char* file;
  uint32_t line;
  uint32_t category;
  uint32_t level;
};

std::atomic<_TessarkPluginContext_t*> pluginContext_{nullptr};
std::atomic<bool> hasTessarkAdvancedLogging_{false};
std::atomic<bool> hasClearThreadName_{false};

// Written before hasTessarkAdvancedLogging_ is raised and only read after it, which makes the
// switch to plugin mode safe while other threads log.
TESSARK_LOG_STATE std::string pluginName_;

// To Clang's sanitizer, our declaration of InvokeService and the host's are different types.
__attribute__((no_sanitize("undefined"))) void Invoke(_TessarkPluginService service,
                                                      const void* parameters)
{
  _TessarkPluginContext_t* context = pluginContext_;
  context->InvokeService(context, service, parameters);
}

void EnterPluginMode(void* context, const std::string* pluginName)
{
  if (context == nullptr)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }

  // First of all, so that the host is told why its version is refused.
  pluginContext_ = static_cast<_TessarkPluginContext_t*>(context);
  Finalize();

  const char* version = pluginContext_.load()->tessarkVersion;
  const bool hasAdvancedLogging = Toolbox::IsVersionAbove(version, 1, 12, 4);
  if (pluginName != nullptr)
  {
    pluginName_ = *pluginName;
  }
  hasTessarkAdvancedLogging_ = hasAdvancedLogging;
  hasClearThreadName_ = Toolbox::IsVersionAbove(version, 1, 13, 0);
  EnableInfoLevel(true);
}
}  // namespace

void InitializePluginContext(void* context)
{
  EnterPluginMode(context, nullptr);
}

void InitializePluginContext(void* context, const std::string& pluginName)
{
  EnterPluginMode(context, &pluginName);
}

bool Internals::IsPluginMode()
{
  return pluginContext_ != nullptr;
}

void Internals::SendToHost(const Record& record)
{
  const char* message = record.message.c_str();
  if (hasTessarkAdvancedLogging_ && !pluginName_.empty())
  {
    const _TessarkPluginLogMessage parameters{message,
                                              pluginName_.c_str(),
                                              record.file,
                                              record.line,
                                              static_cast<uint32_t>(record.category),
                                              static_cast<uint32_t>(record.level)};
    Invoke(_TessarkPluginService_LogMessage, &parameters);
  }
  else if (record.level == LogLevel_ERROR)
  {
    Invoke(_TessarkPluginService_LogError, message);
  }
  else if (record.level == LogLevel_WARNING)
  {
    Invoke(_TessarkPluginService_LogWarning, message);
  }
  else if (record.level == LogLevel_INFO)
  {
    Invoke(_TessarkPluginService_LogInfo, message);
  }
}

void Internals::SendThreadNameToHost(const std::string& name)
{
  Invoke(_TessarkPluginService_SetCurrentThreadName, name.c_str());
}

void Internals::ClearThreadNameOnHost()
{
  if (hasClearThreadName_)
  {
    Invoke(_TessarkPluginService_ClearCurrentThreadName, nullptr);
  }
}
}  // namespace Tessark::Logging
