#include "Plugins/Wrapper/TessarkPeers.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

namespace TessarkPlugins
{
namespace
{
bool ParseIfSuccessful(bool success, const MemoryBuffer& answer, Json::Value& target)
{
  if (success)
  {
    answer.ToJson(target);
  }
  return success;
}
}  // namespace

TessarkPeers::TessarkPeers() :
  peers_(QueryService(_TessarkPluginService_GetPeers, {}, &_TessarkPluginGetPeers::peers))
{
  if (peers_ == nullptr)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }

  const uint32_t count = QueryService(_TessarkPluginService_GetPeersCount, {nullptr, peers_.get()},
                                      &_TessarkPluginGetPeersCount::target);
  for (uint32_t i = 0; i < count; i++)
  {
    index_[GetProperty(_TessarkPluginService_GetPeerName, i)] = i;
  }
}

bool TessarkPeers::LookupName(size_t& target, const std::string& name) const
{
  const auto found = index_.find(name);
  if (found == index_.end())
  {
    return false;
  }
  target = found->second;
  return true;
}

std::string TessarkPeers::GetPeerName(size_t index) const
{
  return GetProperty(_TessarkPluginService_GetPeerName, CheckIndex(index));
}

std::string TessarkPeers::GetPeerUrl(size_t index) const
{
  return GetProperty(_TessarkPluginService_GetPeerUrl, CheckIndex(index));
}

std::string TessarkPeers::GetPeerUrl(const std::string& name) const
{
  return GetPeerUrl(GetPeerIndex(name));
}

bool TessarkPeers::LookupUserProperty(std::string& value, size_t index,
                                      const std::string& key) const
{
  const char* text =
      LookupProperty(_TessarkPluginService_GetPeerUserProperty, CheckIndex(index), key.c_str());
  if (text != nullptr)
  {
    value = text;
  }
  return text != nullptr;
}

bool TessarkPeers::LookupUserProperty(std::string& value, const std::string& peerName,
                                      const std::string& key) const
{
  return LookupUserProperty(value, GetPeerIndex(peerName), key);
}

bool TessarkPeers::DoGet(MemoryBuffer& target, size_t index, const std::string& uri,
                         const HttpHeaders& headers) const
{
  return Call(target, nullptr, TessarkPluginHttpMethod_Get, index, uri, "", headers, timeout_);
}

bool TessarkPeers::DoGet(MemoryBuffer& target, const std::string& name, const std::string& uri,
                         const HttpHeaders& headers) const
{
  size_t index = 0;
  return LookupName(index, name) && DoGet(target, index, uri, headers);
}

bool TessarkPeers::DoPost(MemoryBuffer& target, size_t index, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers) const
{
  return DoPost(target, index, uri, body, headers, timeout_);
}

bool TessarkPeers::DoPost(MemoryBuffer& target, const std::string& name, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers) const
{
  size_t index = 0;
  return LookupName(index, name) && DoPost(target, index, uri, body, headers);
}

bool TessarkPeers::DoPost(MemoryBuffer& target, size_t index, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers,
                          unsigned int timeout) const
{
  HttpHeaders answerHeaders;
  return DoPost(target, answerHeaders, index, uri, body, headers, timeout);
}

bool TessarkPeers::DoPost(MemoryBuffer& target, HttpHeaders& answerHeaders, size_t index,
                          const std::string& uri, const std::string& body,
                          const HttpHeaders& headers, unsigned int timeout) const
{
  return Call(target, &answerHeaders, TessarkPluginHttpMethod_Post, index, uri, body, headers,
              timeout);
}

bool TessarkPeers::DoPut(size_t index, const std::string& uri, const std::string& body,
                         const HttpHeaders& headers) const
{
  MemoryBuffer answer;
  return Call(answer, nullptr, TessarkPluginHttpMethod_Put, index, uri, body, headers, timeout_);
}

bool TessarkPeers::DoPut(const std::string& name, const std::string& uri, const std::string& body,
                         const HttpHeaders& headers) const
{
  size_t index = 0;
  return LookupName(index, name) && DoPut(index, uri, body, headers);
}

bool TessarkPeers::DoDelete(size_t index, const std::string& uri, const HttpHeaders& headers) const
{
  MemoryBuffer answer;
  return Call(answer, nullptr, TessarkPluginHttpMethod_Delete, index, uri, "", headers, timeout_);
}

bool TessarkPeers::DoDelete(const std::string& name, const std::string& uri,
                            const HttpHeaders& headers) const
{
  size_t index = 0;
  return LookupName(index, name) && DoDelete(index, uri, headers);
}

bool TessarkPeers::DoGet(Json::Value& target, size_t index, const std::string& uri,
                         const HttpHeaders& headers) const
{
  MemoryBuffer answer;
  return ParseIfSuccessful(DoGet(answer, index, uri, headers), answer, target);
}

bool TessarkPeers::DoGet(Json::Value& target, const std::string& name, const std::string& uri,
                         const HttpHeaders& headers) const
{
  MemoryBuffer answer;
  return ParseIfSuccessful(DoGet(answer, name, uri, headers), answer, target);
}

bool TessarkPeers::DoPost(Json::Value& target, size_t index, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers) const
{
  return DoPost(target, index, uri, body, headers, timeout_);
}

bool TessarkPeers::DoPost(Json::Value& target, const std::string& name, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers) const
{
  MemoryBuffer answer;
  return ParseIfSuccessful(DoPost(answer, name, uri, body, headers), answer, target);
}

bool TessarkPeers::DoPost(Json::Value& target, size_t index, const std::string& uri,
                          const std::string& body, const HttpHeaders& headers,
                          unsigned int timeout) const
{
  HttpHeaders answerHeaders;
  return DoPost(target, answerHeaders, index, uri, body, headers, timeout);
}

bool TessarkPeers::DoPost(Json::Value& target, HttpHeaders& answerHeaders, size_t index,
                          const std::string& uri, const std::string& body,
                          const HttpHeaders& headers, unsigned int timeout) const
{
  MemoryBuffer answer;
  return ParseIfSuccessful(DoPost(answer, answerHeaders, index, uri, body, headers, timeout),
                           answer, target);
}

void TessarkPeers::FreePeers::operator()(TessarkPluginPeers* peers) const
{
  const _TessarkPluginFreePeers record{peers};
  RunGuarded([&record] { InvokeService(_TessarkPluginService_FreePeers, &record); });
}

uint32_t TessarkPeers::CheckIndex(size_t index) const
{
  if (index >= GetPeersCount())
  {
    Raise(Tessark::ErrorCode_ParameterOutOfRange);
  }
  return NarrowSize(index);
}

size_t TessarkPeers::GetPeerIndex(const std::string& name) const
{
  size_t index = 0;
  if (!LookupName(index, name))
  {
    LogAndRaise("Inexistent peer: " + name, Tessark::ErrorCode_UnknownResource);
  }
  return index;
}

const char* TessarkPeers::LookupProperty(_TessarkPluginService service, uint32_t index,
                                         const char* key) const
{
  return QueryService(service, {nullptr, peers_.get(), index, key},
                      &_TessarkPluginGetPeerProperty::target);
}

std::string TessarkPeers::GetProperty(_TessarkPluginService service, uint32_t index) const
{
  const char* text = LookupProperty(service, index, nullptr);
  if (text == nullptr)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }
  return text;
}

bool TessarkPeers::Call(MemoryBuffer& target, HttpHeaders* answerHeaders,
                        TessarkPluginHttpMethod method, size_t index, const std::string& uri,
                        const std::string& body, const HttpHeaders& headers, uint32_t timeout) const
{
  const PluginHttpHeaders additionalHeaders(headers);
  TessarkPluginMemoryBuffer bodyBlock{};
  TessarkPluginMemoryBuffer headersBlock{};
  uint16_t status = 0;

  _TessarkPluginCallPeerApi record{};
  record.answerBody = &bodyBlock;
  record.answerHeaders = answerHeaders == nullptr ? nullptr : &headersBlock;
  record.httpStatus = &status;
  record.peers = peers_.get();
  record.peerIndex = CheckIndex(index);
  record.method = method;
  record.uri = uri.c_str();
  record.additionalHeadersCount = additionalHeaders.GetSize();
  record.additionalHeadersKeys = additionalHeaders.GetKeys();
  record.additionalHeadersValues = additionalHeaders.GetValues();
  record.body = Internals::NullIfEmpty(body);
  record.bodySize = NarrowSize(body.size());
  record.timeout = timeout;
  if (InvokeService(_TessarkPluginService_CallPeerApi, &record) != TessarkPluginErrorCode_Success)
  {
    return false;
  }

  target.Assign(bodyBlock);
  if (answerHeaders != nullptr)
  {
    MemoryBuffer receivedHeaders;
    receivedHeaders.Assign(headersBlock);
    DecodeHttpHeaders(*answerHeaders, receivedHeaders);
  }
  return status == 200;
}
}  // namespace TessarkPlugins
