#pragma once

#include "Sources/TessarkException.h"

#include <boost/noncopyable.hpp>

#include <cassert>
#include <cstddef>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace Tessark
{
// The payload of an index that holds keys only.
class NullType
{
};

// Distinct keys, each with a payload, in the order of their last use. Only Add and MakeMostRecent
// count as a use. Operations on one key take logarithmic time, except that where assertions are on,
// each change also walks the whole index. An operation that raises changes nothing. Not
// thread-safe.
template <typename T, typename Payload = NullType>
class LeastRecentlyUsedIndex : private boost::noncopyable
{
public:
  bool Contains(const T& key) const { return index_.count(key) != 0; }

  // Leaves `payload` alone when the key is absent.
  bool Contains(const T& key, Payload& payload) const
  {
    const Payload* found = LookupPayload(key);
    if (found != nullptr)
    {
      payload = *found;
    }
    return found != nullptr;
  }

  // For payloads that cannot be copied. Null when the key is absent, else valid until it leaves.
  const Payload* LookupPayload(const T& key) const
  {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }

  size_t GetSize() const
  {
    assert(index_.size() == queue_.size());
    return index_.size();
  }

  bool IsEmpty() const { return index_.empty(); }

  // Replaces the content of `keys`, in ascending order.
  void GetAllKeys(std::vector<T>& keys) const
  {
    keys.clear();
    keys.reserve(index_.size());
    for (const auto& entry : index_)
    {
      keys.push_back(entry.first);
    }
  }

  // Raises BadSequenceOfCalls when the key is present.
  void Add(T key, Payload payload = Payload())
  {
    // The element joins the queue last, so that a failed allocation leaves both structures alone.
    Queue added;
    added.emplace_back(key, std::move(payload));
    if (!index_.try_emplace(std::move(key), added.begin()).second)
    {
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
    }
    queue_.splice(queue_.begin(), added);
    CheckInvariants();
  }

  // Replaces the payload of a key that is present.
  void AddOrMakeMostRecent(T key, Payload payload = Payload())
  {
    if (Contains(key))
    {
      MakeMostRecent(key, std::move(payload));
    }
    else
    {
      Add(std::move(key), std::move(payload));
    }
  }

  // Raises InexistentItem when the key is absent, as do the next two.
  void MakeMostRecent(const T& key)
  {
    queue_.splice(queue_.begin(), queue_, Find(key)->second);
    CheckInvariants();
  }

  void MakeMostRecent(const T& key, Payload payload)
  {
    MakeMostRecent(key);
    queue_.front().second = std::move(payload);
  }

  Payload Invalidate(const T& key) { return Extract(Find(key)).second; }

  // Raises BadSequenceOfCalls when the index is empty, as do the next three.
  const T& GetOldest() const { return GetOldestEntry().first; }

  const Payload& GetOldestPayload() const { return GetOldestEntry().second; }

  T RemoveOldest() { return Extract(Find(GetOldest())).first; }

  T RemoveOldest(Payload& payload)
  {
    Entry oldest = Extract(Find(GetOldest()));
    payload = std::move(oldest.second);
    return std::move(oldest.first);
  }

private:
  using Entry = std::pair<T, Payload>;
  using Queue = std::list<Entry>;
  using Index = std::map<T, typename Queue::iterator>;

  typename Index::iterator Find(const T& key)
  {
    const auto found = index_.find(key);
    if (found == index_.end())
    {
      throw TessarkException(ErrorCode_InexistentItem);
    }
    return found;
  }

  const Entry& GetOldestEntry() const
  {
    if (queue_.empty())
    {
      throw TessarkException(ErrorCode_BadSequenceOfCalls);
    }
    return queue_.back();
  }

  Entry Extract(typename Index::iterator position)
  {
    Entry entry = std::move(*position->second);
    queue_.erase(position->second);
    index_.erase(position);
    CheckInvariants();
    return entry;
  }

  void CheckInvariants() const
  {
#ifndef NDEBUG
    assert(index_.size() == queue_.size());
    for (auto it = index_.begin(); it != index_.end(); ++it)
    {
      assert(it->second != queue_.end());
      assert(it->second->first == it->first);
    }
#endif
  }

  Index index_;
  Queue queue_;  // The most recently used entry is at the front.
};
}  // namespace Tessark
