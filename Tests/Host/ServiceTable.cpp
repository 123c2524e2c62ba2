/*
 * Keeps one entry per service with its handler, hook, forced failure and call count. Invoke copies
 * the entry under the lock and works on the copy, so a handler may call back into the table. A
 * handler succeeds by returning and fails by throwing a Refusal.
 */
#include "Tests/Host/ServiceTable.h"

#include <new>
#include <utility>

namespace Tessark::Testing
{
namespace
{
// A plugin can do nothing about the failure of these, so it must not be blamed for a leak.
bool IsFreeing(_TessarkPluginService service)
{
  return service == _TessarkPluginService_FreeImage ||
         service == _TessarkPluginService_FreeDicomInstance ||
         service == _TessarkPluginService_FreeFindMatcher ||
         service == _TessarkPluginService_FreePeers || service == _TessarkPluginService_FreeJob;
}
}  // namespace

TessarkPluginErrorCode ServiceTable::Invoke(_TessarkPluginService service, const void* parameters)
{
  try
  {
    // The call is counted even when there is no handler or the hook throws.
    const Service entry = CountAndCopy(service);
    if (entry.hook)
    {
      // Runs before everything else, so a hook that throws a Refusal decides the result and keeps
      // the handler from running.
      entry.hook(parameters);
    }
    if (!entry.handler)
    {
      return TessarkPluginErrorCode_UnknownPluginService;
    }
    // A forced failure skips the handler, except for the freeing services: those do their work and
    // still report the failure.
    if (!entry.failure || IsFreeing(service))
    {
      entry.handler(parameters);
    }
    return entry.failure.value_or(TessarkPluginErrorCode_Success);
  }
  catch (const Refusal& refusal)
  {
    return refusal.code;
  }
  catch (const std::bad_alloc&)
  {
    return TessarkPluginErrorCode_NotEnoughMemory;
  }
}

void ServiceTable::SetFailure(_TessarkPluginService service,
                              std::optional<TessarkPluginErrorCode> code)
{
  const std::lock_guard lock(mutex_);
  // No code means that the service works normally again.
  services_[service].failure = code;
}

void ServiceTable::SetHook(_TessarkPluginService service, Handler hook)
{
  const std::lock_guard lock(mutex_);
  services_[service].hook = std::move(hook);
}

uint64_t ServiceTable::CountCalls(_TessarkPluginService service) const
{
  const std::lock_guard lock(mutex_);
  const auto found = services_.find(service);
  return found == services_.end() ? 0 : found->second.calls;
}

std::vector<_TessarkPluginService> ServiceTable::GetInvoked() const
{
  const std::lock_guard lock(mutex_);
  std::vector<_TessarkPluginService> invoked;
  for (const auto& [service, entry] : services_)
  {
    // Entries also arise from setting a handler, hook or failure, so being in the map does not
    // mean being called.
    if (entry.calls > 0)
    {
      invoked.push_back(service);
    }
  }
  return invoked;
}

void ServiceTable::SetHandler(_TessarkPluginService service, Handler handler)
{
  const std::lock_guard lock(mutex_);
  services_[service].handler = std::move(handler);
}

ServiceTable::Service ServiceTable::CountAndCopy(_TessarkPluginService service)
{
  const std::lock_guard lock(mutex_);
  Service& entry = services_[service];
  entry.calls++;
  return entry;
}
}  // namespace Tessark::Testing
