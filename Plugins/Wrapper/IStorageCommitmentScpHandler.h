#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <string>

namespace TessarkPlugins
{
// Tells, instance by instance, whether a storage commitment request can be honoured.
class IStorageCommitmentScpHandler : private boost::noncopyable
{
public:
  virtual ~IStorageCommitmentScpHandler() = default;

  virtual TessarkPluginStorageCommitmentFailureReason Lookup(const std::string& sopClassUid,
                                                             const std::string& sopInstanceUid) = 0;

  // The host's callbacks, where `rawHandler` is the address of an IStorageCommitmentScpHandler and
  // no pointer is null. An exception becomes an error code, and leaves `target` unwritten.
  static TessarkPluginErrorCode Lookup(TessarkPluginStorageCommitmentFailureReason* target,
                                       void* rawHandler, const char* sopClassUid,
                                       const char* sopInstanceUid);
  static void Destructor(void* rawHandler);
};
}  // namespace TessarkPlugins
