/*
 * Registers REST routes with the host and runs their handlers behind a barrier that turns
 * exceptions into error codes. The host calls Protect, which passes the handler to
 * RunRestCallback.
 */
#include "Plugins/Wrapper/RestRoutes.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"

namespace TessarkPlugins
{
namespace Internals
{
TessarkPluginErrorCode RunRestCallback(RestCallback handler, TessarkPluginRestOutput* output,
                                       const char* url,
                                       const TessarkPluginHttpRequest* request) noexcept
{
  const auto run = [&]
  {
    try
    {
      handler(output, url, request);
    }
    catch (const Tessark::TessarkException& e)
    {
      // Details can only be sent through the global context, so without one just the code is
      // reported.
      if (HasGlobalContext() && e.HasDetails())
      {
        // Whether the details are logged was decided when the exception was built.
        const _TessarkPluginSetHttpErrorDetails record{output, e.GetDetails(), false};
        InvokeService(_TessarkPluginService_SetHttpErrorDetails, &record);
      }
      // Rethrown so that RunGuarded, which surrounds this lambda, still sees the exception and
      // derives the code from it.
      throw;
    }
  };
  return RunGuarded(run, TessarkPluginErrorCode_BadFileFormat);
}

void RegisterRoute(const std::string& uri, bool isThreadSafe, TessarkPluginRestCallback callback)
{
  const _TessarkPluginRestCallback record{uri.c_str(), callback};
  InvokeService(isThreadSafe ? _TessarkPluginService_RegisterRestCallbackNoLock
                             : _TessarkPluginService_RegisterRestCallback,
                &record);
}

// Leaves the output untouched.
void NullRestCallback(TessarkPluginRestOutput*, const char*, const TessarkPluginHttpRequest*) {}
}  // namespace Internals
}  // namespace TessarkPlugins
