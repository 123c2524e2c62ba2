#pragma once

#include "Sources/FileStorage/IStorageArea.h"

#include <memory>
#include <string>

namespace Tessark
{
// Presents a storage area to the server's plugin layer. Its custom data is always empty. As
// thread-safe as the area that it wraps.
class PluginStorageAreaAdapter : public IPluginStorageArea
{
public:
  // Takes ownership. Raises NullPointer.
  explicit PluginStorageAreaAdapter(IStorageArea* storage);

  void Create(std::string& customData, const std::string& uuid, const void* content, size_t size,
              FileContentType type, CompressionType compression,
              const DicomInstanceToStore* instance) override;

  IMemoryBuffer* ReadRange(const std::string& uuid, FileContentType type, uint64_t start,
                           uint64_t end, const std::string& customData) override;

  bool HasEfficientReadRange() const override;

  void Remove(const std::string& uuid, FileContentType type,
              const std::string& customData) override;

private:
  std::unique_ptr<IStorageArea> storage_;
};
}  // namespace Tessark
