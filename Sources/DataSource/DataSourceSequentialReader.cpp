/*
 * Keeps a window of requests running on an executor, each of which blocks in ReadSingle and then
 * lets the disconnector convert the item. Submit fills a pending list, and Start moves as many
 * requests into the window as fit. Next takes the oldest one, waits for its future, frees its
 * share and refills the window. Since requests enter and leave at opposite ends of one list,
 * results keep the order of submission whichever load finishes first.
 */
#include "Sources/DataSource/DataSourceSequentialReader.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <optional>

namespace Tessark
{
namespace
{
// Gives nothing both for an identifier without an estimate and for one whose estimate raises.
std::optional<size_t> LookupEstimate(const IDataIdentifier& identifier)
{
  try
  {
    if (size_t estimate = 0; identifier.EstimateValueSize(estimate))
    {
      return estimate;
    }
  }
  catch (...)
  {
    // The load asks again, and so reports the failure at its place in the order.
  }
  return std::nullopt;
}
}  // namespace

DataSourceSequentialReader::Item::Item(IDynamicObject* value, size_t estimatedSize) :
  estimatedSize_(estimatedSize)
{
  value_.Set(value);
}

DataSourceSequentialReader::Item::Item(const TessarkException& error) :
  error_(std::make_unique<TessarkException>(error))
{
}

void DataSourceSequentialReader::Item::RaiseError() const
{
  if (error_)
  {
    // Throws a copy, so the item keeps its error and raises it again on the next call.
    throw TessarkException(*error_);
  }
}

const IDynamicObject& DataSourceSequentialReader::Item::GetValue() const
{
  RaiseError();
  return value_.Get();
}

IDynamicObject* DataSourceSequentialReader::Item::ReleaseValue()
{
  RaiseError();
  return value_.Release();
}

class DataSourceSequentialReader::Callable : public ICallable
{
public:
  Callable(std::shared_ptr<DataSourceReader> reader,
           std::shared_ptr<IValueDisconnector> disconnector,
           std::unique_ptr<IDataIdentifier> request, size_t estimatedSize) :
    reader_(std::move(reader)),
    disconnector_(std::move(disconnector)),
    request_(std::move(request)),
    estimatedSize_(estimatedSize)
  {
  }

  IDynamicObject* Call() override
  {
    std::unique_ptr<DataSourceAnswer::Item> loaded(reader_->ReadSingle(request_.release()));
    // Taken out before the conversion, because the disconnector becomes the owner of the item and
    // may destroy it.
    std::unique_ptr<IDynamicObject> userData(loaded->HasUserData() ? loaded->ReleaseUserData()
                                                                   : nullptr);

    std::unique_ptr<Item> result = Disconnect(std::move(loaded));
    if (userData)
    {
      result->SetUserData(userData.release());
    }
    return result.release();
  }

private:
  std::unique_ptr<Item> Disconnect(std::unique_ptr<DataSourceAnswer::Item> loaded) const
  {
    // Errors become an item here instead of leaving Call, so that the user data can still be
    // attached. A null from the disconnector makes the Item constructor raise, and ends up here as
    // well.
    try
    {
      return std::make_unique<Item>(disconnector_->Apply(loaded.release()), estimatedSize_);
    }
    catch (const TessarkException& e)
    {
      return std::make_unique<Item>(e);
    }
    catch (...)
    {
      return std::make_unique<Item>(TessarkException(ErrorCode_InternalError));
    }
  }

  const std::shared_ptr<DataSourceReader> reader_;
  const std::shared_ptr<IValueDisconnector> disconnector_;
  std::unique_ptr<IDataIdentifier> request_;
  const size_t estimatedSize_;
};

DataSourceSequentialReader::DataSourceSequentialReader(std::shared_ptr<IExecutorService> executor,
                                                       std::shared_ptr<DataSourceReader> reader,
                                                       IValueDisconnector* disconnector,
                                                       unsigned int windowSize,
                                                       uint64_t windowCapacity) :
  executor_(std::move(executor)),
  disconnector_(disconnector),
  reader_(std::move(reader)),
  windowSize_(windowSize),
  windowCapacity_(windowCapacity)
{
  // The disconnector is owned by now, so it is freed when one of these checks raises.
  if (!executor_ || !reader_ || !disconnector_)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }
  if (windowSize_ == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

DataSourceSequentialReader::~DataSourceSequentialReader() = default;

void DataSourceSequentialReader::Submit(IDataIdentifier* identifier)
{
  // Owned before the state is tested, so a call that comes too late still frees the identifier.
  std::unique_ptr<IDataIdentifier> owned = TakeOwnership(identifier);
  if (started_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  pendingRequests_.push_back(std::move(owned));
}

void DataSourceSequentialReader::Start()
{
  if (started_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  started_ = true;
  FillWindow();
}

bool DataSourceSequentialReader::HasNext() const
{
  if (!started_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  // Enough without a look at the pending list: an empty window admits a request of whatever size,
  // so after a refill it is empty only when nothing is pending.
  return !runningRequests_.empty();
}

DataSourceSequentialReader::Item* DataSourceSequentialReader::Next()
{
  if (!HasNext())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }

  const RunningRequest oldest = std::move(runningRequests_.front());
  runningRequests_.pop_front();

  std::unique_ptr<IDynamicObject> result;
  // Both ways out free the window. Without that, a failed request would keep its share for good
  // and later ones might never start.
  try
  {
    if (oldest.refusal)
    {
      std::rethrow_exception(oldest.refusal);
    }
    result.reset(oldest.future->ReleaseResult());
  }
  catch (...)
  {
    FreeWindow(oldest.size);
    throw;
  }

  FreeWindow(oldest.size);
  // The cast holds because Callable::Call returns nothing but an Item.
  return static_cast<Item*>(result.release());
}

// Running requests that are not counted still make the list non-empty, so an oversized request
// waits for them as well.
bool DataSourceSequentialReader::FitsInWindow(uint64_t size) const
{
  // Compared by subtraction, as the sum could wrap.
  return runningRequests_.empty() ||
         (size <= windowCapacity_ && runningSize_ <= windowCapacity_ - size);
}

void DataSourceSequentialReader::FillWindow()
{
  while (!pendingRequests_.empty() && runningRequests_.size() < windowSize_)
  {
    const std::optional<size_t> estimate = LookupEstimate(*pendingRequests_.front());

    // Without a capacity nothing is counted, as nothing would keep the sum from wrapping.
    const bool isCounted = estimate && windowCapacity_ != 0;
    const uint64_t size = isCounted ? estimate.value_or(0) : 0;
    if (isCounted && !FitsInWindow(size))
    {
      // Stops at the first request that does not fit, even if a later one would, to keep the
      // order. With a capacity of 100 and estimates of 60, 30 and 40, two start at a sum of 90;
      // once the 60 is freed, the third brings the sum to 70.
      return;
    }

    auto callable = std::make_unique<Callable>(
        reader_, disconnector_, std::move(pendingRequests_.front()), estimate.value_or(0));
    pendingRequests_.pop_front();

    // Listed before the executor is asked, so a refused request keeps its place and its share
    // until Next reaches it and raises the refusal.
    runningRequests_.push_back({nullptr, nullptr, size});
    runningSize_ += size;
    try
    {
      runningRequests_.back().future.reset(executor_->Submit(callable.release()));
    }
    catch (...)
    {
      // Raising now would cost the caller the result that Next is about to return.
      runningRequests_.back().refusal = std::current_exception();
    }
  }
}

void DataSourceSequentialReader::FreeWindow(uint64_t size)
{
  // Subtracted first, as FillWindow would otherwise still see the old sum and could leave the
  // freed room unused.
  runningSize_ -= size;
  FillWindow();
}
}  // namespace Tessark
