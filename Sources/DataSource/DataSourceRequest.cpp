/*
 * Keeps identifiers in owning pointers while they are queued, and takes and returns them as raw
 * pointers.
 */
#include "Sources/DataSource/DataSourceRequest.h"

#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

namespace Tessark
{
void DataSourceRequest::Enqueue(IDataIdentifier* identifier)
{
  content_.push_back(TakeOwnership(identifier));
}

IDataIdentifier* DataSourceRequest::Dequeue()
{
  if (content_.empty())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }

  // Moved out first, as pop_front would destroy the identifier along with its node.
  std::unique_ptr<IDataIdentifier> identifier = std::move(content_.front());
  content_.pop_front();
  return identifier.release();
}
}  // namespace Tessark
