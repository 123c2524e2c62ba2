#include "Sources/DataSource/DataSourceAnswer.h"

#include "Sources/TakeOwnership.h"

#include <cassert>

namespace Tessark
{
DataSourceAnswer::Item::Item(std::unique_ptr<IDataIdentifier> id,
                             boost::shared_ptr<IDynamicObject> value,
                             std::shared_ptr<Internals::DataSourceMemoryBudget> budget,
                             size_t memorySize) :
  id_(std::move(id)),
  value_(RequireNonNull(std::move(value))),
  budget_(RequireNonNull(std::move(budget))),
  memorySize_(memorySize)
{
}

DataSourceAnswer::Item::Item(std::unique_ptr<IDataIdentifier> id, const TessarkException& error) :
  id_(std::move(id)), error_(std::make_unique<TessarkException>(error))
{
}

DataSourceAnswer::Item::~Item()
{
  if (budget_)
  {
    budget_->Release(memorySize_);
  }
}

const boost::shared_ptr<IDynamicObject>& DataSourceAnswer::Item::GetValue() const
{
  if (error_)
  {
    throw TessarkException(*error_);
  }
  if (!value_)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
  return value_;
}

void DataSourceAnswer::EnqueueValue(
    IDataIdentifier* id, const boost::shared_ptr<IDynamicObject>& value,
    const std::shared_ptr<Internals::DataSourceMemoryBudget>& budget, size_t memorySize)
{
  std::unique_ptr<IDataIdentifier> owned = TakeOwnership(id);
  Enqueue(std::unique_ptr<Item>(new Item(std::move(owned), value, budget, memorySize)));
}

void DataSourceAnswer::EnqueueError(IDataIdentifier* id, const TessarkException& error)
{
  std::unique_ptr<IDataIdentifier> owned = TakeOwnership(id);
  Enqueue(std::unique_ptr<Item>(new Item(std::move(owned), error)));
}

void DataSourceAnswer::Enqueue(std::unique_ptr<Item> item)
{
  assert(item);

  boost::mutex::scoped_lock lock(mutex_);
  if (countEnqueued_ >= finalSize_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  content_.push_back(std::move(item));
  countEnqueued_++;
  cond_.notify_all();
}

DataSourceAnswer::Item* DataSourceAnswer::Dequeue()
{
  boost::mutex::scoped_lock lock(mutex_);
  cond_.wait(lock, [this] { return !content_.empty() || countEnqueued_ == finalSize_; });
  if (content_.empty())
  {
    return nullptr;
  }

  std::unique_ptr<Item> item = std::move(content_.front());
  content_.pop_front();
  return item.release();
}
}  // namespace Tessark
