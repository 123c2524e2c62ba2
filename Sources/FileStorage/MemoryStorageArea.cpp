/*
 * Keeps attachments as strings in one map, keyed by UUID. Create, ReadRange and Remove each write
 * their log line before they take the mutex, so under concurrent use the log order can differ from
 * the order of the changes. The content type appears in the log only and plays no part in finding
 * an entry.
 */
#include "Sources/FileStorage/MemoryStorageArea.h"

#include "Sources/Logging.h"
#include "Sources/StringMemoryBuffer.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

namespace Tessark
{
void MemoryStorageArea::Create(const std::string& uuid, const void* content, size_t size,
                               FileContentType type)
{
  LOG(INFO) << "Creating attachment \"" << uuid << "\" of \"" << static_cast<int>(type)
            << "\" type (size: " << Toolbox::GetHumanFileSize(size) << ")";

  Mutex::ScopedLock lock(mutex_);
  // try_emplace leaves an existing entry alone, so a UUID that is taken fails without harming the
  // stored bytes.
  if (!content_.try_emplace(uuid, ViewBytes(content, size)).second)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
}

IMemoryBuffer* MemoryStorageArea::ReadRange(const std::string& uuid, FileContentType type,
                                            uint64_t start, uint64_t end)
{
  LOG(INFO) << "Reading attachment \"" << uuid << "\" of \"" << static_cast<int>(type)
            << "\" content type (range from " << start << " to " << end << ")";

  if (start > end)
  {
    throw TessarkException(ErrorCode_BadRange);
  }
  if (start == end)
  {
    return new StringMemoryBuffer;
  }

  Mutex::ScopedLock lock(mutex_);
  const auto found = content_.find(uuid);
  if (found == content_.end())
  {
    throw TessarkException(ErrorCode_InexistentFile);
  }
  // As start is below end here, this test bounds both. With 10 stored bytes, 4 to 10 passes and 4
  // to 11 fails.
  if (end > found->second.size())
  {
    throw TessarkException(ErrorCode_BadRange);
  }
  return StringMemoryBuffer::CreateFromCopy(found->second, start, end);
}

void MemoryStorageArea::Remove(const std::string& uuid, FileContentType type)
{
  LOG(INFO) << "Deleting attachment \"" << uuid << "\" of type " << static_cast<int>(type);

  Mutex::ScopedLock lock(mutex_);
  content_.erase(uuid);
}
}  // namespace Tessark
