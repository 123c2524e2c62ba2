/*
 * Forwards each operation to the wrapped storage area and drops the arguments that its interface
 * has no place for: the compression, the instance and the custom data. Nothing is caught here, so
 * an exception from the wrapped area reaches the caller as it is.
 */
#include "Sources/FileStorage/PluginStorageAreaAdapter.h"

#include "Sources/TakeOwnership.h"

namespace Tessark
{
PluginStorageAreaAdapter::PluginStorageAreaAdapter(IStorageArea* storage) :
  storage_(TakeOwnership(storage))
{
}

void PluginStorageAreaAdapter::Create(std::string& customData, const std::string& uuid,
                                      const void* content, size_t size, FileContentType type,
                                      CompressionType /* compression */,
                                      const DicomInstanceToStore* /* instance */)
{
  // The string may hold text from an earlier use. It is emptied first, hence also when the storage
  // then raises.
  customData.clear();
  storage_->Create(uuid, content, size, type);
}

IMemoryBuffer* PluginStorageAreaAdapter::ReadRange(const std::string& uuid, FileContentType type,
                                                   uint64_t start, uint64_t end,
                                                   const std::string& /* customData */)
{
  return storage_->ReadRange(uuid, type, start, end);
}

bool PluginStorageAreaAdapter::HasEfficientReadRange() const
{
  return storage_->HasEfficientReadRange();
}

void PluginStorageAreaAdapter::Remove(const std::string& uuid, FileContentType type,
                                      const std::string& /* customData */)
{
  storage_->Remove(uuid, type);
}
}  // namespace Tessark
