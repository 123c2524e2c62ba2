/*
 * Sends GET, POST, PUT and DELETE calls to the host's own REST API. The MemoryBuffer members build
 * a record around the buffer, invoke the service and let CheckHttp turn the status into a Boolean.
 * The free functions for GET, POST and PUT run such a member on a local buffer, then copy the
 * answer out as text or JSON. DELETE collects no answer and needs no buffer.
 */
#include "Plugins/Wrapper/RestApiCalls.h"

#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

namespace TessarkPlugins
{
namespace
{
bool DeliverText(bool found, const MemoryBuffer& answer, std::string& result)
{
  // The test is on `found` and not on emptiness, so a resource with an empty body replaces
  // `result` with the empty text.
  if (found)
  {
    answer.ToString(result);
  }
  return found;
}

bool DeliverJson(bool found, const MemoryBuffer& answer, Json::Value& result)
{
  // Empty text is not valid JSON, so parsing it would turn a successful call without a body into
  // an error.
  if (!answer.IsEmpty())
  {
    answer.ToJson(result);
  }
  return found;
}
}  // namespace

bool MemoryBuffer::RestApiGet(const std::string& uri, bool applyPlugins)
{
  const _TessarkPluginRestApiGet record{Prepare(), uri.c_str()};
  // This record has no field for `applyPlugins`, so the choice is made by picking the service. The
  // overload with headers puts the flag in its record instead.
  return CheckHttp(InvokeService(applyPlugins ? _TessarkPluginService_RestApiGetAfterPlugins
                                              : _TessarkPluginService_RestApiGet,
                                 &record));
}

bool MemoryBuffer::RestApiGet(const std::string& uri, const HttpHeaders& httpHeaders,
                              bool applyPlugins)
{
  // The record takes its keys and values from this object, which must therefore stay alive until
  // the host has returned.
  const PluginHttpHeaders headers(httpHeaders);
  const _TessarkPluginRestApiGet2 record{Prepare(),         uri.c_str(),         headers.GetSize(),
                                         headers.GetKeys(), headers.GetValues(), applyPlugins};
  return CheckHttp(InvokeService(_TessarkPluginService_RestApiGet2, &record));
}

bool MemoryBuffer::RestApiPost(const std::string& uri, const void* body, size_t bodySize,
                               bool applyPlugins)
{
  return SendToRestApi(applyPlugins ? _TessarkPluginService_RestApiPostAfterPlugins
                                    : _TessarkPluginService_RestApiPost,
                       uri, body, bodySize);
}

bool MemoryBuffer::RestApiPost(const std::string& uri, const Json::Value& body, bool applyPlugins)
{
  std::string text;
  WriteFastJson(text, body);
  // Passing a pointer and a size selects the raw overload, so this does not call itself. `text`
  // outlives the call that reads it.
  return RestApiPost(uri, text.data(), text.size(), applyPlugins);
}

bool MemoryBuffer::RestApiPut(const std::string& uri, const void* body, size_t bodySize,
                              bool applyPlugins)
{
  return SendToRestApi(applyPlugins ? _TessarkPluginService_RestApiPutAfterPlugins
                                    : _TessarkPluginService_RestApiPut,
                       uri, body, bodySize);
}

bool MemoryBuffer::RestApiPut(const std::string& uri, const Json::Value& body, bool applyPlugins)
{
  std::string text;
  WriteFastJson(text, body);
  return RestApiPut(uri, text.data(), text.size(), applyPlugins);
}

// Shared by POST and PUT, whose records are the same; only the service tells them apart.
bool MemoryBuffer::SendToRestApi(_TessarkPluginService service, const std::string& uri,
                                 const void* body, size_t bodySize)
{
  const _TessarkPluginRestApiPostPut record{Prepare(), uri.c_str(), body, NarrowSize(bodySize)};
  return CheckHttp(InvokeService(service, &record));
}

bool RestApiGetString(std::string& result, const std::string& uri, bool applyPlugins)
{
  MemoryBuffer answer;
  // `answer` is passed by reference and the call is an argument, so the buffer has been filled by
  // the time DeliverText looks at it.
  return DeliverText(answer.RestApiGet(uri, applyPlugins), answer, result);
}

bool RestApiGetString(std::string& result, const std::string& uri, const HttpHeaders& httpHeaders,
                      bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverText(answer.RestApiGet(uri, httpHeaders, applyPlugins), answer, result);
}

bool RestApiDelete(const std::string& uri, bool applyPlugins)
{
  // The service takes the URI itself as its parameter, not a record. With no buffer involved, the
  // status goes through CheckFound.
  return CheckFound(InvokeService(applyPlugins ? _TessarkPluginService_RestApiDeleteAfterPlugins
                                               : _TessarkPluginService_RestApiDelete,
                                  uri.c_str()));
}

bool RestApiGet(Json::Value& result, const std::string& uri, bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiGet(uri, applyPlugins), answer, result);
}

bool RestApiGet(Json::Value& result, const std::string& uri, const HttpHeaders& httpHeaders,
                bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiGet(uri, httpHeaders, applyPlugins), answer, result);
}

bool RestApiPost(std::string& result, const std::string& uri, const void* body, size_t bodySize,
                 bool applyPlugins)
{
  MemoryBuffer answer;
  const bool found = answer.RestApiPost(uri, body, bodySize, applyPlugins);
  // DeliverText would overwrite `result` with an empty answer, so emptiness is tested here, as
  // DeliverJson does.
  if (!answer.IsEmpty())
  {
    answer.ToString(result);
  }
  return found;
}

bool RestApiPost(Json::Value& result, const std::string& uri, const void* body, size_t bodySize,
                 bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiPost(uri, body, bodySize, applyPlugins), answer, result);
}

bool RestApiPost(Json::Value& result, const std::string& uri, const Json::Value& body,
                 bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiPost(uri, body, applyPlugins), answer, result);
}

bool RestApiPut(Json::Value& result, const std::string& uri, const void* body, size_t bodySize,
                bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiPut(uri, body, bodySize, applyPlugins), answer, result);
}

bool RestApiPut(Json::Value& result, const std::string& uri, const Json::Value& body,
                bool applyPlugins)
{
  MemoryBuffer answer;
  return DeliverJson(answer.RestApiPut(uri, body, applyPlugins), answer, result);
}
}  // namespace TessarkPlugins
