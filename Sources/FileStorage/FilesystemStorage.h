#pragma once

#include "Sources/FileStorage/IStorageArea.h"

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <set>
#include <string>

namespace Tessark
{
// Keeps the bytes of the attachment 6f1a2b3c-... in the file <root>/6f/1a/6f1a2b3c-..., and removes
// the two directories when they become empty. A text that is not a UUID raises ParameterOutOfRange.
// Threads may work on distinct UUIDs at the same time.
class FilesystemStorage : public IStorageArea
{
public:
  // Creates the root if needed. With `fsyncOnWrite`, Create flushes each file to the disk.
  explicit FilesystemStorage(const boost::filesystem::path& root, bool fsyncOnWrite = false);

  // Raises CannotWriteFile after three attempts, DirectoryOverFile when a file is in the way of the
  // directories, and InternalError when it is not permitted to make them.
  void Create(const std::string& uuid, const void* content, size_t size,
              FileContentType type) override;

  // The caller owns the buffer. Raises RegularFileExpected for an unknown UUID.
  IMemoryBuffer* ReadWhole(const std::string& uuid, FileContentType type);

  // Raises ParameterOutOfRange for a range that is reversed or ends past the file, and
  // RegularFileExpected for an unknown UUID.
  IMemoryBuffer* ReadRange(const std::string& uuid, FileContentType type, uint64_t start,
                           uint64_t end) override;

  bool HasEfficientReadRange() const override { return true; }

  // Ignores every failure of the file system.
  void Remove(const std::string& uuid, FileContentType type) override;

  // Replaces the content of `result`. Skips what is out of place or cannot be examined.
  void ListAllFiles(std::set<std::string>& result) const;

  // Removes what ListAllFiles lists.
  void Clear();

  // In bytes. These three report failures as boost::filesystem::filesystem_error.
  uintmax_t GetSize(const std::string& uuid) const;
  uintmax_t GetCapacity() const;
  uintmax_t GetAvailableSpace() const;

private:
  boost::filesystem::path GetPath(const std::string& uuid) const;

  const boost::filesystem::path root_;
  const bool fsyncOnWrite_;
};
}  // namespace Tessark
