#include "Plugins/Wrapper/IStorageCommitmentScpHandler.h"

#include "Plugins/Wrapper/Failures.h"

#include <cassert>
#include <memory>

namespace TessarkPlugins
{
TessarkPluginErrorCode
IStorageCommitmentScpHandler::Lookup(TessarkPluginStorageCommitmentFailureReason* target,
                                     void* rawHandler, const char* sopClassUid,
                                     const char* sopInstanceUid)
{
  assert(target != nullptr && rawHandler != nullptr);
  auto& handler = *static_cast<IStorageCommitmentScpHandler*>(rawHandler);
  return RunGuarded([&] { *target = handler.Lookup(sopClassUid, sopInstanceUid); });
}

void IStorageCommitmentScpHandler::Destructor(void* rawHandler)
{
  const std::unique_ptr<IStorageCommitmentScpHandler> owned(
      static_cast<IStorageCommitmentScpHandler*>(rawHandler));
  assert(owned != nullptr);
}
}  // namespace TessarkPlugins
