#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/SubstituteHost.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessark::Testing
{
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// What the plugin asked for. A null text in the record is an absent value here.
struct OutgoingRequest
{
  _TessarkPluginService service;
  TessarkPluginHttpMethod method;
  std::string url;  // A peer's URL is put in front.
  HeaderList headers = {};
  std::vector<std::string> chunks = {};  // The body's pieces, without the empty ones.
  bool afterPlugins = false;             // Only RestApiGet2 tells this.
  uint32_t timeout = 0;
  bool pkcs11 = false;
  std::optional<std::string> username = {};
  std::optional<std::string> password = {};
  std::optional<std::string> certificateFile = {};
  std::optional<std::string> certificateKeyFile = {};
  std::optional<std::string> certificateKeyPassword = {};
};

struct CannedAnswer
{
  std::vector<std::string> chunks = {};
  HeaderList headers = {};
  uint16_t status = 200;
};

struct Peer
{
  std::string name;
  std::string url;
  std::map<std::string, std::string> properties = {};
};

// Adds to a host the services that reach its own REST API, other URLs and peers. No network is
// involved: a URL has a canned answer, or is an UnknownResource. Thread-safe. Must outlive every
// invocation of those services.
class NetworkServices : private boost::noncopyable
{
public:
  explicit NetworkServices(SubstituteHost& host, std::vector<Peer> peers = {});

  // Each replaces the URL's previous answer. A responder runs under no lock.
  void SetAnswer(const std::string& url, const CannedAnswer& answer);
  void SetResponder(const std::string& url, std::function<CannedAnswer()> responder);

  std::vector<OutgoingRequest> GetRequests() const;

private:
  void ServeRestApi(ServiceTable& services);
  void ServeHttpClients(ServiceTable& services);
  void ServePeers(ServiceTable& services);

  CannedAnswer Send(const OutgoingRequest& request);

  // Any of the targets may be null.
  void Exchange(const OutgoingRequest& request, TessarkPluginMemoryBuffer* body,
                TessarkPluginMemoryBuffer* headers = nullptr, uint16_t* status = nullptr);

  const Peer& GetPeer(const TessarkPluginPeers* peers, uint32_t index);

  Ledger& ledger_;
  const std::vector<Peer> peers_;
  mutable std::mutex mutex_;  // Guards responders_ and requests_.
  std::map<std::string, std::function<CannedAnswer()>> responders_;
  std::vector<OutgoingRequest> requests_;
};
}  // namespace Tessark::Testing
