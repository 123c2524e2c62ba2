#pragma once

#include "Sources/Cache/ICacheable.h"
#include "Sources/Cache/SizeBoundedIndex.h"
#include "Sources/MultiThreading/Mutex.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/noncopyable.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace Tessark
{
// Owns objects up to a total of reported memory, 100 MiB at first, and destroys the least recently
// used ones to make room. Thread-safe.
//
// SetMaximumSize, Acquire, Invalidate and a unique accessor wait until no valid accessor is open on
// any key, so the calling thread must hold none.
class MemoryObjectCache : private boost::noncopyable
{
private:
  struct Item;
  using ReaderLock = ReaderWriterLock::ReadLock;
  using WriterLock = ReaderWriterLock::WriteLock;

public:
  // Keeps an object in the cache while it is used. An accessor that is not valid holds no lock.
  class Accessor : private boost::noncopyable
  {
  public:
    // Only the holder of a `unique` accessor may change the object.
    Accessor(MemoryObjectCache& cache, const std::string& key, bool unique);

    bool IsValid() const { return item_ != nullptr; }

    // Raises BadSequenceOfCalls when the accessor is not valid, as does GetTime.
    ICacheable& GetValue() const;

    // When the object was acquired, in local time and whole seconds.
    const boost::posix_time::ptime& GetTime() const;

  private:
    const Item& GetItem() const;

    std::optional<ReaderLock> readerLock_;
    std::optional<WriterLock> writerLock_;
    const Item* item_ = nullptr;
  };

  MemoryObjectCache();
  ~MemoryObjectCache();

  size_t GetNumberOfItems();
  size_t GetCurrentSize();
  size_t GetMaximumSize();

  // Raises ParameterOutOfRange for 0.
  void SetMaximumSize(size_t size);

  // Takes ownership. The object is destroyed at once when it is larger than the cache, or when the
  // key is cached already: the key then only becomes the most recent. Raises NullPointer.
  void Acquire(const std::string& key, ICacheable* value);

  // Ignores an absent key.
  void Invalidate(const std::string& key);

private:
  Mutex cacheMutex_;               // Guards content_.
  ReaderWriterLock contentMutex_;  // Guards the objects and their life. Taken before cacheMutex_.
  Internals::SizeBoundedIndex<Item> content_;
};
}  // namespace Tessark
