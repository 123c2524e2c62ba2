#pragma once

#include "Sources/FileStorage/IStorageArea.h"
#include "Sources/MultiThreading/Mutex.h"

#include <map>
#include <string>

namespace Tessark
{
// Keeps attachments in memory, under any text. Thread-safe.
class MemoryStorageArea : public IStorageArea
{
public:
  void Create(const std::string& uuid, const void* content, size_t size,
              FileContentType type) override;

  // Raises BadRange for a range that is reversed or ends past the attachment, and InexistentFile
  // for an unknown UUID. An empty range always succeeds, without looking the UUID up.
  IMemoryBuffer* ReadRange(const std::string& uuid, FileContentType type, uint64_t start,
                           uint64_t end) override;

  bool HasEfficientReadRange() const override { return true; }

  void Remove(const std::string& uuid, FileContentType type) override;

private:
  using Content = std::map<std::string, std::string>;

  Mutex mutex_;  // Guards content_.
  Content content_;
};
}  // namespace Tessark
