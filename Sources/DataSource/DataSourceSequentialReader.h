#pragma once

#include "Sources/DataSource/DataSourceReader.h"
#include "Sources/DataSource/Internals/ObjectSlot.h"
#include "Sources/MultiThreading/IExecutorService.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <list>
#include <memory>

namespace Tessark
{
// Reads a list of identifiers ahead of its caller, and hands back the results in the order of the
// list. Submit comes before Start, HasNext and Next after it; any other order raises
// BadSequenceOfCalls. For one thread at a time.
//
// Two uses wait for ever:
// - giving it the executor of its DataSourceReader, as each request in flight blocks a thread until
//   its load has run;
// - values that keep their answer items, under a reader's budget that is smaller than the window:
//   later results can then hold the budget for which the oldest one waits.
class DataSourceSequentialReader : private boost::noncopyable
{
public:
  // Turns an answer item into an object of its own. Called from several threads at once.
  class IValueDisconnector : private boost::noncopyable
  {
  public:
    virtual ~IValueDisconnector() = default;

    // Takes ownership of the item, which may be an error item. The caller owns the result. What
    // this raises becomes the error of the result, and so does NullPointer for a null result.
    virtual IDynamicObject* Apply(DataSourceAnswer::Item* item) = 0;
  };

  // The value or the error for one identifier, with the user data of that identifier.
  class Item : public IDynamicObject
  {
  public:
    // Takes ownership. Raises NullPointer for null.
    Item(IDynamicObject* value, size_t estimatedSize);
    explicit Item(const TessarkException& error);

    // These two raise the error, if there is one, and BadSequenceOfCalls after ReleaseValue.
    const IDynamicObject& GetValue() const;
    IDynamicObject* ReleaseValue();

    // These four work as those of BaseDataIdentifier.
    void SetUserData(IDynamicObject* userData) { userData_.Set(userData); }
    bool HasUserData() const { return userData_.IsSet(); }
    const IDynamicObject& GetUserData() const { return userData_.Get(); }
    IDynamicObject* ReleaseUserData() { return userData_.Release(); }

    // 0 for an error, and for an identifier without an estimate.
    size_t GetEstimatedSize() const { return estimatedSize_; }

  private:
    void RaiseError() const;

    Internals::ObjectSlot value_;
    std::unique_ptr<TessarkException> error_;
    Internals::ObjectSlot userData_;
    size_t estimatedSize_ = 0;
  };

  // At most `windowSize` requests are in flight, and their estimates add up to at most
  // `windowCapacity` bytes (0 for no limit), though one request always passes.
  //
  // Takes ownership of the disconnector. Raises NullPointer for a missing argument, else
  // ParameterOutOfRange for a window size of 0.
  DataSourceSequentialReader(std::shared_ptr<IExecutorService> executor,
                             std::shared_ptr<DataSourceReader> reader,
                             IValueDisconnector* disconnector, unsigned int windowSize,
                             uint64_t windowCapacity);

  // Cancels the requests that have not begun.
  ~DataSourceSequentialReader();

  // Takes ownership. Raises NullPointer for null.
  void Submit(IDataIdentifier* identifier);

  void Start();
  bool HasNext() const;

  // Waits for the next item, which the caller owns. A failed load gives an error item. When an
  // executor has refused or cancelled the request, Next raises that error in place of the item, and
  // the caller can go on with the following ones.
  Item* Next();

private:
  class Callable;

  struct RunningRequest
  {
    std::unique_ptr<IFuture> future;
    std::exception_ptr refusal;  // Set in place of the future when the executor raised.
    uint64_t size;               // Its share of runningSize_.
  };

  bool FitsInWindow(uint64_t size) const;
  void FillWindow();
  void FreeWindow(uint64_t size);

  // In this order, so that the results are destroyed first and the executor last.
  const std::shared_ptr<IExecutorService> executor_;
  const std::shared_ptr<IValueDisconnector> disconnector_;
  const std::shared_ptr<DataSourceReader> reader_;
  const unsigned int windowSize_;
  const uint64_t windowCapacity_;
  bool started_ = false;
  std::list<std::unique_ptr<IDataIdentifier>> pendingRequests_;
  std::list<RunningRequest> runningRequests_;
  uint64_t runningSize_ = 0;
};
}  // namespace Tessark
