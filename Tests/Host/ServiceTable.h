#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Tessark::Testing
{
// Thrown by a service to answer an error code.
struct Refusal
{
  TessarkPluginErrorCode code;
};

// Dispatches, counts and sabotages the invocations of services. Thread-safe; handlers and hooks run
// under no lock.
class ServiceTable : private boost::noncopyable
{
public:
  using Handler = std::function<void(const void* parameters)>;

  // `serve` takes a `const Record&`; it succeeds by returning. Replaces an earlier handler.
  template <typename Record, typename Function>
  void Serve(_TessarkPluginService service, Function serve)
  {
    SetHandler(service,
               [serve](const void* parameters) { serve(*static_cast<const Record*>(parameters)); });
  }

  // `serve` takes a `const char*`.
  template <typename Function>
  void ServeText(_TessarkPluginService service, Function serve)
  {
    SetHandler(service, [serve](const void* text) { serve(static_cast<const char*>(text)); });
  }

  TessarkPluginErrorCode Invoke(_TessarkPluginService service, const void* parameters);

  void SetFailure(_TessarkPluginService service, std::optional<TessarkPluginErrorCode> code);
  void SetHook(_TessarkPluginService service, Handler hook);
  uint64_t CountCalls(_TessarkPluginService service) const;
  std::vector<_TessarkPluginService> GetInvoked() const;

private:
  struct Service
  {
    Handler handler;
    Handler hook;
    std::optional<TessarkPluginErrorCode> failure;
    uint64_t calls = 0;
  };

  void SetHandler(_TessarkPluginService service, Handler handler);
  Service CountAndCopy(_TessarkPluginService service);

  mutable std::mutex mutex_;  // Guards services_.
  std::map<_TessarkPluginService, Service> services_;
};
}  // namespace Tessark::Testing
