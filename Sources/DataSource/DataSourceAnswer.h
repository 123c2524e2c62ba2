#pragma once

#include "Sources/DataSource/DataSourceMemoryBudget.h"
#include "Sources/DataSource/IDataIdentifier.h"
#include "Sources/IDynamicObject.h"
#include "Sources/TessarkException.h"

#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstddef>
#include <list>
#include <memory>

namespace Tessark
{
// The results of one request, in the order in which the workers finished them. Thread-safe.
class DataSourceAnswer : private boost::noncopyable
{
public:
  // The value or the error for one identifier. A value keeps its share of the memory budget until
  // the item is destroyed, so a consumer that keeps items eventually blocks the workers.
  class Item : private boost::noncopyable
  {
  public:
    ~Item();

    const IDataIdentifier& GetId() const { return *id_; }

    // The cache may share the value, so it must only be read. An error item raises its error, at
    // every call.
    const boost::shared_ptr<IDynamicObject>& GetValue() const;

    bool HasUserData() const { return id_->HasUserData(); }
    IDynamicObject* ReleaseUserData() { return id_->ReleaseUserData(); }

  private:
    friend class DataSourceAnswer;

    Item(std::unique_ptr<IDataIdentifier> id, boost::shared_ptr<IDynamicObject> value,
         std::shared_ptr<Internals::DataSourceMemoryBudget> budget, size_t memorySize);
    Item(std::unique_ptr<IDataIdentifier> id, const TessarkException& error);

    const std::unique_ptr<IDataIdentifier> id_;
    const boost::shared_ptr<IDynamicObject> value_;
    const std::unique_ptr<TessarkException> error_;
    const std::shared_ptr<Internals::DataSourceMemoryBudget> budget_;
    const size_t memorySize_ = 0;
  };

  explicit DataSourceAnswer(unsigned int finalSize) : finalSize_(finalSize) {}

  // These two take ownership of `id`. They raise NullPointer for a null or empty argument, and
  // BadSequenceOfCalls, destroying the item, beyond the final size. The item of a value takes over
  // a reservation of `memorySize` bytes that the caller has made in `budget`.
  void EnqueueValue(IDataIdentifier* id, const boost::shared_ptr<IDynamicObject>& value,
                    const std::shared_ptr<Internals::DataSourceMemoryBudget>& budget,
                    size_t memorySize);
  void EnqueueError(IDataIdentifier* id, const TessarkException& error);

  // Waits without limit for the next item, which the caller owns. Null once all have been taken.
  Item* Dequeue();

private:
  void Enqueue(std::unique_ptr<Item> item);

  boost::mutex mutex_;  // Guards content_ and countEnqueued_.
  boost::condition_variable cond_;
  std::list<std::unique_ptr<Item>> content_;
  unsigned int countEnqueued_ = 0;
  const unsigned int finalSize_;
};
}  // namespace Tessark
