/*
 * Loads the bytes that an Identifier describes and hands them to callers as a Range. Load first
 * tries to cut the bytes out of a cached whole attachment, and otherwise reads the storage area;
 * both ways end in a new Value. Range then applies the identifier's post-processing, if it has
 * one, and keeps either the answer item or the buffer that replaces it. Loads may run
 * concurrently, so the metrics members must be set before the first one.
 */
#include "Sources/DataSource/StorageAreaDataSource.h"

#include "Sources/Cache/SharedObjectCache.h"
#include "Sources/MetricsRegistry.h"
#include "Sources/StringMemoryBuffer.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"

#include <optional>

namespace Tessark
{
namespace
{
using Value = StorageAreaDataSource::Value;

// For a cached attachment of 10 bytes, a cut from 0 to 10 keeps the check flag, whereas one from 0
// to 4 drops it, as the MD5 covers all 10 bytes.
Value* CutOut(const Value& whole, uint64_t start, uint64_t end)
{
  std::string bytes;
  whole.ExtractRange(bytes, start, end);

  // A cut of everything is cached in place of the whole attachment, and must not lift its check.
  const bool checkMD5 = whole.IsCheckMD5() && bytes.size() == whole.GetBuffer().GetSize();
  return new Value(StringMemoryBuffer::CreateFromSwap(bytes), checkMD5);
}
}  // namespace

StorageAreaDataSource::Value::Value(IMemoryBuffer* buffer, bool checkMD5) :
  buffer_(TakeOwnership(buffer)), checkMD5_(checkMD5)
{
}

void StorageAreaDataSource::Value::ExtractRange(std::string& target, uint64_t start,
                                                uint64_t end) const
{
  // With 10 bytes, 9 to 9 gives an empty result, but 10 to 10 raises, as does any range in an
  // empty buffer.
  if (start >= buffer_->GetSize() || end > buffer_->GetSize() || start > end)
  {
    throw TessarkException(ErrorCode_BadRange);
  }
  target.assign(static_cast<const char*>(buffer_->GetData()) + start, end - start);
}

StorageAreaDataSource::Range::Range(DataSourceAnswer::Item* item) : item_(TakeOwnership(item))
{
  const auto* identifier = dynamic_cast<const Identifier*>(&item_->GetId());
  if (identifier == nullptr)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }

  if (identifier->HasPostProcessing())
  {
    const auto& value = dynamic_cast<const Value&>(*item_->GetValue());
    buffer_.reset(identifier->GetPostProcessing().Apply(value));
    if (buffer_)
    {
      // Only now may the item go, because `value` refers to an object that it holds.
      item_.reset();
    }
  }
}

StorageAreaDataSource::Range::Range(IMemoryBuffer* buffer) : buffer_(TakeOwnership(buffer)) {}

const IMemoryBuffer& StorageAreaDataSource::Range::GetBuffer() const
{
  if (buffer_)
  {
    return *buffer_;
  }
  if (!item_)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
  // Without post-processing, the error of a failed load first shows here, not in the constructor.
  return dynamic_cast<const Value&>(*item_->GetValue()).GetBuffer();
}

void StorageAreaDataSource::SetMetricsRegistry(const std::shared_ptr<MetricsRegistry>& registry,
                                               const std::string& readBytesName,
                                               const std::string& readDurationName)
{
  metrics_ = RequireNonNull(registry);
  metricsReadBytesName_ = readBytesName;
  metricsReadDurationName_ = readDurationName;
  metrics_->SetIntegerValue(metricsReadBytesName_, 0);
  metrics_->SetIntegerValue(metricsReadDurationName_, 0);
}

std::unique_ptr<IMemoryBuffer>
StorageAreaDataSource::ReadFromArea(const Identifier& identifier) const
{
  std::optional<MetricsRegistry::Timer> timer;
  if (metrics_)
  {
    timer.emplace(*metrics_, metricsReadDurationName_);
  }

  std::unique_ptr<IMemoryBuffer> buffer = TakeOwnership(identifier.Read(area_));
  // Ends the timing here, so that the metrics update below is not counted.
  timer.reset();

  if (metrics_)
  {
    metrics_->IncrementIntegerValue(metricsReadBytesName_, static_cast<int64_t>(buffer->GetSize()));
  }
  return buffer;
}

IDynamicObject* StorageAreaDataSource::Load(const IDataIdentifier& identifier,
                                            const std::shared_ptr<SharedObjectCache>& cache)
{
  const auto& range = dynamic_cast<const Identifier&>(identifier);

  if (cache && range.HasWholeKey())
  {
    // The shared pointer keeps the attachment alive while its bytes are copied, even if the cache
    // drops it meanwhile.
    if (const boost::shared_ptr<IDynamicObject> whole = cache->GetCachedValue(range.GetWholeKey()))
    {
      return CutOut(dynamic_cast<const Value&>(*whole), range.GetStart(), range.GetEnd());
    }
  }
  return new Value(ReadFromArea(range).release(), checkMD5_);
}

size_t StorageAreaDataSource::GetValueSize(const IDynamicObject& value) const
{
  return dynamic_cast<const Value&>(value).GetBuffer().GetSize();
}
}  // namespace Tessark
