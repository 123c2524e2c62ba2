#pragma once

#include "Sources/Cache/LeastRecentlyUsedIndex.h"
#include "Sources/IDynamicObject.h"
#include "Sources/MultiThreading/Mutex.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace Tessark
{
// Keeps up to a fixed number of objects, each under a new UUID, and drops the least recently used
// one when full. Thread-safe.
class SharedArchive : private boost::noncopyable
{
public:
  // Valid or not, it keeps every object in the archive during its life. Several threads may reach
  // one object at the same time.
  class Accessor : private boost::noncopyable
  {
  public:
    Accessor(SharedArchive& that, const std::string& id);

    bool IsValid() const { return item_ != nullptr; }

    // Raises BadSequenceOfCalls when the accessor is not valid.
    IDynamicObject& GetItem() const;

  private:
    ReaderWriterLock::ReadLock lock_;
    IDynamicObject* item_ = nullptr;
  };

  // Raises ParameterOutOfRange for 0.
  explicit SharedArchive(size_t maxSize);

  // Takes ownership. Waits for open accessors, so the calling thread must hold none. Raises
  // NullPointer.
  std::string Add(IDynamicObject* obj);

  // Waits like Add. Ignores an absent identifier.
  void Remove(const std::string& id);

  // Replaces the content of `items`, in ascending order.
  void List(std::list<std::string>& items);

private:
  using Archive = std::map<std::string, std::unique_ptr<IDynamicObject>>;

  // The caller holds both locks.
  void RemoveInternal(const std::string& id);

  const size_t maxSize_;
  ReaderWriterLock mutex_;  // Guards archive_. Taken before lruMutex_.
  Archive archive_;
  Mutex lruMutex_;  // Guards lru_, which readers change too.
  LeastRecentlyUsedIndex<std::string> lru_;
};
}  // namespace Tessark
