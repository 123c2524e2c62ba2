/*
 * Registers service handlers that log what the plugin sends out and reply with canned answers. The
 * REST, HTTP client and peer call handlers build an OutgoingRequest, then Send records it and runs
 * the responder set for exactly that URL. Exchange copies the answer into ledger buffers, while
 * the chunked client pulls its body and pushes its answer through the plugin's own callbacks.
 * Answers must be set before the plugin asks for their URL. A failure leaves a handler as a
 * Refusal, which ServiceTable::Invoke turns into the returned error code.
 */
#include "Tests/Host/NetworkServices.h"

#include <json/value.h>

#include <memory>
#include <numeric>

namespace Tessark::Testing
{
namespace
{
// Each row pairs a service with the method to log for it, because the record these services share
// does not tell POST from PUT.
constexpr std::pair<_TessarkPluginService, TessarkPluginHttpMethod> REST_SERVICES_WITH_BODY[] = {
    {_TessarkPluginService_RestApiPost, TessarkPluginHttpMethod_Post},
    {_TessarkPluginService_RestApiPostAfterPlugins, TessarkPluginHttpMethod_Post},
    {_TessarkPluginService_RestApiPut, TessarkPluginHttpMethod_Put},
    {_TessarkPluginService_RestApiPutAfterPlugins, TessarkPluginHttpMethod_Put},
};

// Keeps null apart from empty: a null pointer gives no value, while "" gives a present but empty
// string.
std::optional<std::string> ReadText(const char* text)
{
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

// Order and repeated keys survive, since the result is a list and not a map. With a count of 0 the
// arrays are not read, so they may be null.
HeaderList ReadHeaders(uint32_t count, const char* const* keys, const char* const* values)
{
  HeaderList headers;
  for (uint32_t i = 0; i < count; i++)
  {
    headers.emplace_back(keys[i], values[i]);
  }
  return headers;
}

void AddChunk(OutgoingRequest& request, const void* data, uint32_t size)
{
  // An empty piece is dropped, so a request without a body has no chunks at all rather than one
  // empty chunk. The data pointer is not used in that case.
  if (size > 0)
  {
    request.chunks.emplace_back(ViewOf(data, size));
  }
}

template <typename Record>
OutgoingRequest ReadSimpleRequest(_TessarkPluginService service, const Record& p)
{
  OutgoingRequest request{service, p.method, p.url};
  request.username = ReadText(p.username);
  request.password = ReadText(p.password);
  return request;
}

template <typename Record>
OutgoingRequest ReadFullRequest(_TessarkPluginService service, const Record& p)
{
  OutgoingRequest request = ReadSimpleRequest(service, p);
  request.headers = ReadHeaders(p.headersCount, p.headersKeys, p.headersValues);
  request.timeout = p.timeout;
  // Any nonzero flag counts as true.
  request.pkcs11 = p.pkcs11 != 0;
  request.certificateFile = ReadText(p.certificateFile);
  request.certificateKeyFile = ReadText(p.certificateKeyFile);
  request.certificateKeyPassword = ReadText(p.certificateKeyPassword);
  return request;
}

// Turns an error code from a plugin callback into an exception, so the chunk and header loops stop
// at the first failure and the service answers with that same code.
void Propagate(TessarkPluginErrorCode code)
{
  if (code != TessarkPluginErrorCode_Success)
  {
    throw Refusal{code};
  }
}

OutgoingRequest PullRequest(const _TessarkPluginChunkedHttpClient& p)
{
  OutgoingRequest request = ReadFullRequest(_TessarkPluginService_ChunkedHttpClient, p);
  // The end is tested before the first chunk is read, so an empty body never asks for chunk data.
  // Each chunk is stored as a string of its own before requestNext moves on, because the plugin
  // may reuse its memory then.
  while (p.requestIsDone(p.request) == 0)
  {
    AddChunk(request, p.requestChunkData(p.request), p.requestChunkSize(p.request));
    Propagate(p.requestNext(p.request));
  }
  return request;
}

// The status goes first, then the headers, then the chunks. When a callback fails midway, the
// plugin keeps what it was given up to that point and the rest is not sent.
void PushAnswer(const _TessarkPluginChunkedHttpClient& p, const CannedAnswer& answer)
{
  *p.httpStatus = answer.status;
  for (const auto& [key, value] : answer.headers)
  {
    Propagate(p.answerAddHeader(p.answer, key.c_str(), value.c_str()));
  }
  for (const std::string& chunk : answer.chunks)
  {
    Propagate(p.answerAddChunk(p.answer, chunk.data(), static_cast<uint32_t>(chunk.size())));
  }
}
}  // namespace

// The handlers capture this and read peers_ and ledger_ when invoked, so they are registered in
// the body, once all members exist.
NetworkServices::NetworkServices(SubstituteHost& host, std::vector<Peer> peers) :
  ledger_(host.GetLedger()), peers_(std::move(peers))
{
  ServeRestApi(host.GetServices());
  ServeHttpClients(host.GetServices());
  ServePeers(host.GetServices());
}

void NetworkServices::SetAnswer(const std::string& url, const CannedAnswer& answer)
{
  // The answer is captured by value, so every request for the URL gets the same one, whatever the
  // caller later does with its own object.
  SetResponder(url, [answer] { return answer; });
}

void NetworkServices::SetResponder(const std::string& url, std::function<CannedAnswer()> responder)
{
  const std::lock_guard lock(mutex_);
  responders_[url] = std::move(responder);
}

std::vector<OutgoingRequest> NetworkServices::GetRequests() const
{
  const std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can walk it while other threads go on sending.
  return requests_;
}

void NetworkServices::ServeRestApi(ServiceTable& services)
{
  for (const auto service :
       {_TessarkPluginService_RestApiGet, _TessarkPluginService_RestApiGetAfterPlugins})
  {
    // The service is captured by value because the handler runs long after the loop variable is
    // gone. It is also what tells the two variants apart in the log.
    services.Serve<_TessarkPluginRestApiGet>(
        service,
        [this, service](const auto& p) {
          Exchange({service, TessarkPluginHttpMethod_Get, p.uri}, p.target);
        });
  }
  services.Serve<_TessarkPluginRestApiGet2>(
      _TessarkPluginService_RestApiGet2,
      [this](const auto& p)
      {
        OutgoingRequest request{_TessarkPluginService_RestApiGet2, TessarkPluginHttpMethod_Get,
                                p.uri};
        request.headers = ReadHeaders(p.headersCount, p.headersKeys, p.headersValues);
        request.afterPlugins = p.afterPlugins != 0;
        Exchange(request, p.target);
      });
  for (const auto& row : REST_SERVICES_WITH_BODY)
  {
    services.Serve<_TessarkPluginRestApiPostPut>(
        row.first,
        [this, row](const auto& p)
        {
          OutgoingRequest request{row.first, row.second, p.uri};
          AddChunk(request, p.body, p.bodySize);
          Exchange(request, p.target);
        });
  }
  for (const auto service :
       {_TessarkPluginService_RestApiDelete, _TessarkPluginService_RestApiDeleteAfterPlugins})
  {
    services.ServeText(service,
                       [this, service](const char* uri) {
                         // The parameter is the bare URI and there is no target to fill, so the
                         // answer's content is dropped. A URL without a responder is still
                         // refused.
                         Send({service, TessarkPluginHttpMethod_Delete, uri});
                       });
  }
}

void NetworkServices::ServeHttpClients(ServiceTable& services)
{
  services.Serve<_TessarkPluginCallHttpClient>(_TessarkPluginService_CallHttpClient,
                                               [this](const auto& p)
                                               {
                                                 // No headers, timeout or certificates are read from
                                                 // this record, so those fields keep their defaults
                                                 // in the log.
                                                 OutgoingRequest request = ReadSimpleRequest(
                                                     _TessarkPluginService_CallHttpClient, p);
                                                 AddChunk(request, p.body, p.bodySize);
                                                 Exchange(request, p.target);
                                               });
  services.Serve<_TessarkPluginCallHttpClient2>(
      _TessarkPluginService_CallHttpClient2,
      [this](const auto& p)
      {
        OutgoingRequest request = ReadFullRequest(_TessarkPluginService_CallHttpClient2, p);
        AddChunk(request, p.body, p.bodySize);
        Exchange(request, p.answerBody, p.answerHeaders, p.httpStatus);
      });
  // The whole body is pulled before Send runs, so the log holds the complete request and a failing
  // body callback leaves no entry. The answer is pushed only after Send has succeeded.
  services.Serve<_TessarkPluginChunkedHttpClient>(_TessarkPluginService_ChunkedHttpClient,
                                                  [this](const auto& p)
                                                  { PushAnswer(p, Send(PullRequest(p))); });
}

void NetworkServices::ServePeers(ServiceTable& services)
{
  using PeerList = std::vector<Peer>;
  using Property = _TessarkPluginGetPeerProperty;

  // Each call registers a separate copy of the peers under its own handle, which stays in the
  // ledger until FreePeers takes it out.
  services.Serve<_TessarkPluginGetPeers>(
      _TessarkPluginService_GetPeers, [this](const auto& p)
      { *p.peers = ledger_.Add<TessarkPluginPeers>("peers", std::make_shared<PeerList>(peers_)); });
  services.Serve<_TessarkPluginFreePeers>(_TessarkPluginService_FreePeers, [this](const auto& p)
                                          { ledger_.Take<PeerList>(p.peers); });
  services.Serve<_TessarkPluginGetPeersCount>(
      _TessarkPluginService_GetPeersCount, [this](const auto& p)
      { *p.target = static_cast<uint32_t>(ledger_.Get<PeerList>(p.peers).size()); });
  // The text is not copied: the pointer leads into the list kept for this handle, so the plugin
  // must not use it after FreePeers.
  services.Serve<Property>(_TessarkPluginService_GetPeerName, [this](const auto& p)
                           { *p.target = GetPeer(p.peers, p.peerIndex).name.c_str(); });
  services.Serve<Property>(_TessarkPluginService_GetPeerUrl, [this](const auto& p)
                           { *p.target = GetPeer(p.peers, p.peerIndex).url.c_str(); });
  services.Serve<Property>(_TessarkPluginService_GetPeerUserProperty,
                           [this](const auto& p)
                           {
                             const auto& properties = GetPeer(p.peers, p.peerIndex).properties;
                             // An unknown property is a null text with success, unlike an unknown
                             // peer index, which is refused.
                             const auto found = properties.find(p.userProperty);
                             *p.target =
                                 found == properties.end() ? nullptr : found->second.c_str();
                           });
  services.Serve<_TessarkPluginCallPeerApi>(
      _TessarkPluginService_CallPeerApi,
      [this](const auto& p)
      {
        // The two texts are joined as they are, with no slash added: a peer URL ending in "/demo/"
        // and the uri "tools" end in "/demo/tools". The responder must be set for the joined text.
        OutgoingRequest request{_TessarkPluginService_CallPeerApi, p.method,
                                GetPeer(p.peers, p.peerIndex).url + p.uri};
        request.headers = ReadHeaders(p.additionalHeadersCount, p.additionalHeadersKeys,
                                      p.additionalHeadersValues);
        request.timeout = p.timeout;
        AddChunk(request, p.body, p.bodySize);
        Exchange(request, p.answerBody, p.answerHeaders, p.httpStatus);
      });
}

CannedAnswer NetworkServices::Send(const OutgoingRequest& request)
{
  std::unique_lock lock(mutex_);
  // Logged before the responder is looked up, so refused requests show up in GetRequests too.
  requests_.push_back(request);
  // A URL that was never set yields an empty function, tested below. The copy lets the responder
  // run after unlocking, so it may itself call SetResponder or GetRequests without a deadlock.
  const std::function<CannedAnswer()> responder = responders_[request.url];
  lock.unlock();

  if (!responder)
  {
    throw Refusal{TessarkPluginErrorCode_UnknownResource};
  }
  return responder();
}

void NetworkServices::Exchange(const OutgoingRequest& request, TessarkPluginMemoryBuffer* body,
                               TessarkPluginMemoryBuffer* headers, uint16_t* status)
{
  // Comes before any target is written, so a refusal leaves all of them untouched.
  const CannedAnswer answer = Send(request);
  // The chunks are joined into one body: "ab" and "c" give "abc". Without chunks the plugin still
  // gets a buffer, made from an empty text.
  if (body != nullptr)
  {
    *body = ledger_.NewBuffer(
        std::accumulate(answer.chunks.begin(), answer.chunks.end(), std::string()));
  }
  if (headers != nullptr)
  {
    Json::Value object(Json::objectValue);
    // A JSON object holds one value per key, so of repeated headers only the last one reaches the
    // plugin.
    for (const auto& [key, value] : answer.headers)
    {
      object[key] = value;
    }
    *headers = ledger_.NewBuffer(object.toStyledString());
  }
  if (status != nullptr)
  {
    *status = answer.status;
  }
}

const Peer& NetworkServices::GetPeer(const TessarkPluginPeers* peers, uint32_t index)
{
  const auto& list = ledger_.Get<std::vector<Peer>>(peers);
  // With two peers, the indexes 0 and 1 pass and 2 is refused. The problem is noted as well, so
  // the mistake is on record even if the plugin ignores the error code.
  if (index >= list.size())
  {
    ledger_.AddProblem("Asked for a peer that does not exist");
    throw Refusal{TessarkPluginErrorCode_ParameterOutOfRange};
  }
  return list[index];
}
}  // namespace Tessark::Testing
