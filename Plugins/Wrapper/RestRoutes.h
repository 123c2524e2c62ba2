#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <string>

namespace TessarkPlugins
{
// Reports failure by raising.
using RestCallback = void (*)(TessarkPluginRestOutput* output, const char* url,
                              const TessarkPluginHttpRequest* request);

namespace Internals
{
TessarkPluginErrorCode RunRestCallback(RestCallback handler, TessarkPluginRestOutput* output,
                                       const char* url,
                                       const TessarkPluginHttpRequest* request) noexcept;

void RegisterRoute(const std::string& uri, bool isThreadSafe, TessarkPluginRestCallback callback);

// What the host calls in place of the handler. A TessarkException gives the host its details and
// its code, a failed boost::lexical_cast gives BadFileFormat, and any other exception gives Plugin.
template <RestCallback Handler>
TessarkPluginErrorCode Protect(TessarkPluginRestOutput* output, const char* url,
                               const TessarkPluginHttpRequest* request)
{
  return RunRestCallback(Handler, output, url, request);
}

// For the verbs that a chunked route does not serve.
void NullRestCallback(TessarkPluginRestOutput* output, const char* url,
                      const TessarkPluginHttpRequest* request);
}  // namespace Internals

// `uri` is a regular expression. The host may run a thread-safe handler on several threads at once.
// A refusal by the host goes unnoticed.
template <RestCallback Handler>
void RegisterRestCallback(const std::string& uri, bool isThreadSafe)
{
  Internals::RegisterRoute(uri, isThreadSafe, Internals::Protect<Handler>);
}
}  // namespace TessarkPlugins
