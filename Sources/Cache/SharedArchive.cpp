#include "Sources/Cache/SharedArchive.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <utility>

namespace Tessark
{
SharedArchive::Accessor::Accessor(SharedArchive& that, const std::string& id) : lock_(that.mutex_)
{
  const auto found = that.archive_.find(id);
  if (found != that.archive_.end())
  {
    Mutex::ScopedLock lruLock(that.lruMutex_);
    that.lru_.MakeMostRecent(id);
    item_ = found->second.get();
  }
}

IDynamicObject& SharedArchive::Accessor::GetItem() const
{
  if (!IsValid())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return *item_;
}

SharedArchive::SharedArchive(size_t maxSize) : maxSize_(maxSize)
{
  if (maxSize == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

std::string SharedArchive::Add(IDynamicObject* obj)
{
  std::unique_ptr<IDynamicObject> owned = TakeOwnership(obj);

  ReaderWriterLock::WriteLock lock(mutex_);
  Mutex::ScopedLock lruLock(lruMutex_);

  if (archive_.size() == maxSize_)
  {
    RemoveInternal(lru_.GetOldest());
  }

  std::string id = Toolbox::GenerateUuid();
  archive_.emplace(id, std::move(owned));
  lru_.Add(id);
  return id;
}

void SharedArchive::Remove(const std::string& id)
{
  ReaderWriterLock::WriteLock lock(mutex_);
  Mutex::ScopedLock lruLock(lruMutex_);
  RemoveInternal(id);
}

void SharedArchive::List(std::list<std::string>& items)
{
  items.clear();

  ReaderWriterLock::ReadLock lock(mutex_);
  for (const auto& entry : archive_)
  {
    items.push_back(entry.first);
  }
}

void SharedArchive::RemoveInternal(const std::string& id)
{
  if (archive_.erase(id) != 0)
  {
    lru_.Invalidate(id);
  }
}
}  // namespace Tessark
