#pragma once

#include "Sources/DataSource/IDataIdentifier.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <list>
#include <memory>

namespace Tessark
{
// A first-in-first-out list of owned identifiers. For one thread at a time.
class DataSourceRequest : private boost::noncopyable
{
public:
  // Takes ownership. Raises NullPointer for null.
  void Enqueue(IDataIdentifier* identifier);

  // The caller owns the identifier. Raises BadSequenceOfCalls when the request is empty.
  IDataIdentifier* Dequeue();

  bool IsEmpty() const { return content_.empty(); }
  size_t GetSize() const { return content_.size(); }

private:
  std::list<std::unique_ptr<IDataIdentifier>> content_;
};
}  // namespace Tessark
