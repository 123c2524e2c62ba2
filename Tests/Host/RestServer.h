#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/Ledger.h"
#include "Tests/Host/ServiceTable.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tessark::Testing
{
struct RestRequest
{
  // An absent value reaches the plugin as a null pointer.
  using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

  std::string url;
  TessarkPluginHttpMethod method = TessarkPluginHttpMethod_Get;
  std::string body = {};
  Pairs arguments = {};
  Pairs headers = {};
};

struct RestAnswer
{
  // What the callback returned; UnknownResource when no route matches.
  TessarkPluginErrorCode code = TessarkPluginErrorCode_UnknownResource;
  uint16_t status = 0;  // 0 when nothing was answered.
  std::string mimeType;
  std::string body;
  std::string allowedMethods;  // With the status 405.
  std::map<std::string, std::string> headers;
  std::optional<std::string> errorDetails;
  bool errorDetailsLogged = false;
};

struct RestRoute
{
  std::string pattern;
  bool isThreadSafe;
  TessarkPluginRestCallback callback;
};

// The services that register routes and answer requests. Thread-safe.
class RestServer : private boost::noncopyable
{
public:
  RestServer(ServiceTable& services, Ledger& ledger);

  RestAnswer Call(const RestRequest& request);
  std::vector<RestRoute> GetRoutes() const;
  void ClearRoutes();

private:
  void ServeAnswers(ServiceTable& services);

  // Notes a problem when the request was already answered.
  RestAnswer& Answer(TessarkPluginRestOutput* output, uint16_t status, std::string_view body = {},
                     const char* mimeType = "");

  Ledger& ledger_;
  mutable std::mutex mutex_;  // Guards routes_.
  std::vector<RestRoute> routes_;
  std::mutex callMutex_;  // Held while a route that is not thread-safe runs.
};
}  // namespace Tessark::Testing
