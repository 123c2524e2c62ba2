#pragma once

#include "Sources/Cache/SizeBoundedIndex.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <optional>
#include <set>
#include <string>

namespace Tessark
{
// Keeps byte strings up to a total length, 100 MiB at first, and drops the least recently used ones
// to make room. When several threads miss one key, only the first loads it. Thread-safe.
//
//   MemoryStringCache::Accessor accessor(cache);
//   if (!accessor.Fetch(value, key))
//   {
//     value = Load(key);
//     accessor.Add(key, value);
//   }
class MemoryStringCache : private boost::noncopyable
{
public:
  // Belongs to one thread. It loads at most one key at a time: when it is destroyed, or goes on to
  // another Fetch or Add, without having added that key, one of the waiting threads takes over.
  class Accessor : private boost::noncopyable
  {
  public:
    explicit Accessor(MemoryStringCache& cache) : cache_(cache) {}
    ~Accessor();

    // Waits without limit while another accessor loads the key, so that one must not belong to the
    // calling thread. False makes this accessor the key's loader.
    bool Fetch(std::string& value, const std::string& key);

    // The value is dropped when it is longer than the cache, or when the key is cached already: the
    // key then only becomes the most recent.
    void Add(const std::string& key, const std::string& value);

    // Raises NullPointer for a null buffer of a non-zero size.
    void Add(const std::string& key, const char* buffer, size_t size);

  protected:
    MemoryStringCache& cache_;

  private:
    void GiveUpLoading();

    std::optional<std::string> keyToAdd_;
  };

  MemoryStringCache();

  size_t GetNumberOfItems();
  size_t GetCurrentSize();
  size_t GetMaximumSize();

  // 0 empties the cache, which from then on takes only empty strings.
  void SetMaximumSize(size_t size);

  // Also wakes the threads that wait for the key, one of which becomes its loader.
  void Invalidate(const std::string& key);

private:
  bool Fetch(std::string& value, const std::string& key);
  void Add(const std::string& key, std::string value);
  void RemoveFromItemsBeingLoaded(const std::string& key);

  // The caller holds cacheMutex_.
  void RemoveFromItemsBeingLoadedInternal(const std::string& key);

  boost::mutex cacheMutex_;              // Guards itemsBeingLoaded_ and content_.
  boost::condition_variable cacheCond_;  // A key has left itemsBeingLoaded_.
  std::set<std::string> itemsBeingLoaded_;
  Internals::SizeBoundedIndex<std::string> content_;
};
}  // namespace Tessark
