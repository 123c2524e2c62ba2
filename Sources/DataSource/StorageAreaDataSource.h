#pragma once

#include "Sources/DataSource/BaseDataIdentifier.h"
#include "Sources/DataSource/DataSourceReader.h"
#include "Sources/DataSource/IDataSource.h"
#include "Sources/FileStorage/FileInfo.h"
#include "Sources/FileStorage/IStorageArea.h"
#include "Sources/FileStorage/StorageRange.h"
#include "Sources/IMemoryBuffer.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tessark
{
// Loads attachments, whole or in ranges, from a storage area. A range is cut out of the whole
// attachment when the reader's cache has that. All offsets run from `start` to `end`, excluded.
//
// Only requests for a whole attachment are checked against their MD5; ranges never are.
class StorageAreaDataSource : public IDataSource
{
public:
  // What a load yields, and what the cache holds.
  class Value : public IDynamicObject
  {
  public:
    // Takes ownership. Raises NullPointer for null.
    Value(IMemoryBuffer* buffer, bool checkMD5);

    const IMemoryBuffer& GetBuffer() const { return *buffer_; }
    bool IsCheckMD5() const { return checkMD5_; }

    // Raises BadRange unless the range starts and ends inside the buffer.
    void ExtractRange(std::string& target, uint64_t start, uint64_t end) const;

  private:
    const std::unique_ptr<IMemoryBuffer> buffer_;
    const bool checkMD5_;
  };

  // Applied by each Range that wraps a value, also when that comes from the cache.
  class IPostProcessing : private boost::noncopyable
  {
  public:
    virtual ~IPostProcessing() = default;

    // A buffer, owned by the caller, to use in place of the value; null to use the value as it is.
    virtual IMemoryBuffer* Apply(const Value& value) const = 0;
  };

  class Identifier : public BaseDataIdentifier
  {
  public:
    // Raises ParameterOutOfRange for an end below the start.
    Identifier(const std::string& uuid, FileContentType type, uint64_t start, uint64_t end,
               const std::string& customData);

    // "<uuid>|<content type>|<start>|<end>", and the length of the range. Both answer true.
    bool GetCacheKey(std::string& key) const override;
    bool EstimateValueSize(size_t& size) const override;

    uint64_t GetStart() const { return start_; }
    uint64_t GetEnd() const { return end_; }

    // The cache key of the attachment that contains the range. Setting it twice, or reading it when
    // it is absent, raises BadSequenceOfCalls; an empty one raises ParameterOutOfRange.
    void SetWholeKey(const std::string& key);
    bool HasWholeKey() const { return !wholeKey_.empty(); }
    const std::string& GetWholeKey() const;

    // Takes ownership. Setting it twice, or reading it when it is absent, raises
    // BadSequenceOfCalls; null raises NullPointer.
    void SetPostProcessing(IPostProcessing* postProcessing);
    bool HasPostProcessing() const { return postProcessing_ != nullptr; }
    const IPostProcessing& GetPostProcessing() const;

    // The caller owns the buffer.
    IMemoryBuffer* Read(IPluginStorageArea& area) const;

  private:
    const std::string uuid_;
    const FileContentType type_;
    const uint64_t start_;
    const uint64_t end_;
    const std::string customData_;
    std::unique_ptr<IPostProcessing> postProcessing_;
    std::string wholeKey_;  // Empty when there is none.
  };

  // The bytes that a caller receives. While it holds an answer item, it holds that item's share of
  // the reader's budget, and must be destroyed before the reader.
  class Range : private boost::noncopyable
  {
  public:
    // Both take ownership, and raise NullPointer for null. The item must be that of an Identifier.
    // With a post-processing, the constructor applies it and raises the error of a failed load.
    explicit Range(DataSourceAnswer::Item* item);
    explicit Range(IMemoryBuffer* buffer);

    // Raises the error of a failed load.
    const IMemoryBuffer& GetBuffer() const;

  private:
    // Exactly one of them is set.
    std::unique_ptr<DataSourceAnswer::Item> item_;
    std::unique_ptr<IMemoryBuffer> buffer_;
  };

  // The area must outlive the source, and accept concurrent reads.
  StorageAreaDataSource(IPluginStorageArea& area, bool checkMD5) : area_(area), checkMD5_(checkMD5)
  {
  }

  // Publishes the bytes read from the area, and the milliseconds that a read takes. Only before the
  // first load. Raises NullPointer for an empty registry.
  void SetMetricsRegistry(const std::shared_ptr<MetricsRegistry>& registry,
                          const std::string& readBytesName, const std::string& readDurationName);

  IDynamicObject* Load(const IDataIdentifier& identifier,
                       const std::shared_ptr<SharedObjectCache>& cache) override;
  size_t GetValueSize(const IDynamicObject& value) const override;

  // The caller owns the identifiers and ranges that the functions below return.

  // Never served from a cached whole attachment. Raises ParameterOutOfRange for an end below the
  // start.
  static Identifier* CreateRangeRequest(const std::string& uuid, FileContentType type,
                                        uint64_t start, uint64_t end,
                                        const std::string& customData);

  // The whole stored file. Raises CorruptedFile for an attachment without compression whose two
  // sizes or MD5s differ. Its Range raises CorruptedFile when the MD5 check fails, and
  // InternalError when asked to uncompress, as this system has no zlib.
  static Identifier* CreateAttachmentRequest(const FileInfo& attachment, bool uncompress);

  // The first bytes. Raises BadParameterType for a compressed attachment, CorruptedFile when its
  // two sizes or MD5s differ, and ParameterOutOfRange for a position past its end.
  static Identifier* CreateBeginningRequest(const FileInfo& attachment, uint64_t untilPosition);

  // Takes ownership of the identifier, and waits for its load. Raises NullPointer for null.
  static Range* Execute(DataSourceReader& reader, IDataIdentifier* identifier);

  // Waits for the load. Raises BadRange unless the range lies inside the attachment, which none
  // does in an empty one. With `uncompress`, a compressed attachment is read as by
  // CreateAttachmentRequest.
  static Range* ReadRange(DataSourceReader& reader, const FileInfo& attachment,
                          const StorageRange& range, bool uncompress);

  // Offers a copy of the whole stored file to the reader's cache, where it is trusted without an
  // MD5 check. Raises ParameterOutOfRange when `size` is not the attachment's compressed size.
  static void StoreIntoCache(DataSourceReader& reader, const FileInfo& attachment, const void* data,
                             size_t size);

private:
  class AttachmentPostProcessing;

  std::unique_ptr<IMemoryBuffer> ReadFromArea(const Identifier& identifier) const;

  IPluginStorageArea& area_;
  const bool checkMD5_;
  std::shared_ptr<MetricsRegistry> metrics_;  // May be empty.
  std::string metricsReadBytesName_;
  std::string metricsReadDurationName_;
};
}  // namespace Tessark
