// The HTTP requests that need no HttpClient: those of MemoryBuffer, and HttpDelete().

#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/HttpClient.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

namespace TessarkPlugins
{
namespace
{
// Sends one request for any of the verbs below and returns the host's code unjudged, because the
// callers treat it differently. The record only borrows the strings, which stay alive until the
// call returns.
TessarkPluginErrorCode CallHttpClient(TessarkPluginMemoryBuffer* target,
                                      TessarkPluginHttpMethod method, const std::string& url,
                                      const std::string& body, const std::string& username,
                                      const std::string& password)
{
  _TessarkPluginCallHttpClient record{};
  record.target = target;
  record.method = method;
  record.url = url.c_str();
  record.username = Internals::NullIfEmpty(username);
  record.password = Internals::NullIfEmpty(password);
  // An empty body gives a null pointer and a size of 0.
  record.body = Internals::NullIfEmpty(body);
  // An oversized body raises here, before the host is invoked but after the caller's Prepare() has
  // run as an argument.
  record.bodySize = NarrowSize(body.size());
  return InvokeService(_TessarkPluginService_CallHttpClient, &record);
}
}  // namespace

bool MemoryBuffer::HttpGet(const std::string& url, const std::string& username,
                           const std::string& password)
{
  // The literal "" becomes a temporary string that lives until the whole statement ends, so the
  // record never points to a dead body.
  return CheckHttp(
      CallHttpClient(Prepare(), TessarkPluginHttpMethod_Get, url, "", username, password));
}

bool MemoryBuffer::HttpPost(const std::string& url, const std::string& body,
                            const std::string& username, const std::string& password)
{
  return CheckHttp(
      CallHttpClient(Prepare(), TessarkPluginHttpMethod_Post, url, body, username, password));
}

bool MemoryBuffer::HttpPut(const std::string& url, const std::string& body,
                           const std::string& username, const std::string& password)
{
  return CheckHttp(
      CallHttpClient(Prepare(), TessarkPluginHttpMethod_Put, url, body, username, password));
}

bool HttpDelete(const std::string& url, const std::string& username, const std::string& password)
{
  // The null target means that no answer body is collected, which is why this needs no
  // MemoryBuffer. UnknownResource and InexistentItem give false; any other failure raises.
  return CheckFound(
      CallHttpClient(nullptr, TessarkPluginHttpMethod_Delete, url, "", username, password));
}
}  // namespace TessarkPlugins
