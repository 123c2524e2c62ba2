// The members of StorageAreaDataSource that say what to load. Only they know the cache keys.

#include "Sources/DataSource/StorageAreaDataSource.h"
#include "Sources/StringMemoryBuffer.h"
#include "Sources/TakeOwnership.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

namespace Tessark
{
namespace
{
using Identifier = StorageAreaDataSource::Identifier;

// Whole attachments and ranges share this format, so a range from 0 to the compressed size has the
// same key as the whole attachment.
std::string FormatRangeKey(const std::string& uuid, FileContentType type, uint64_t start,
                           uint64_t end)
{
  return uuid + "|" + std::to_string(type) + "|" + std::to_string(start) + "|" +
         std::to_string(end);
}

// Must stay equal to the key that GetCacheKey builds for CreateAttachmentRequest. Otherwise, Load
// would not find the attachments cached by that request when it looks for something to cut from.
std::string FormatWholeKey(const FileInfo& attachment)
{
  return FormatRangeKey(attachment.GetUuid(), attachment.GetContentType(), 0,
                        attachment.GetCompressedSize());
}

bool IsCompressed(const FileInfo& attachment)
{
  return attachment.GetCompressionType() != CompressionType_None;
}

void CheckConsistency(const FileInfo& attachment)
{
  // Without compression, the stored bytes are the content, so both descriptions must agree. For a
  // compressed attachment they normally differ, and nothing is compared.
  if (!IsCompressed(attachment) &&
      (attachment.GetCompressedMD5() != attachment.GetUncompressedMD5() ||
       attachment.GetCompressedSize() != attachment.GetUncompressedSize()))
  {
    throw TessarkException(ErrorCode_CorruptedFile);
  }
}

std::unique_ptr<Identifier> Identify(const FileInfo& attachment, uint64_t start, uint64_t end)
{
  return std::make_unique<Identifier>(attachment.GetUuid(), attachment.GetContentType(), start, end,
                                      attachment.GetCustomData());
}

// A range that may be cut out of the cached attachment.
std::unique_ptr<Identifier> IdentifyCut(const FileInfo& attachment, uint64_t start, uint64_t end)
{
  std::unique_ptr<Identifier> identifier = Identify(attachment, start, end);
  // This only permits the cut: when the attachment is not in the cache, Load reads the range from
  // the area.
  identifier->SetWholeKey(FormatWholeKey(attachment));
  return identifier;
}
}  // namespace

StorageAreaDataSource::Identifier::Identifier(const std::string& uuid, FileContentType type,
                                              uint64_t start, uint64_t end,
                                              const std::string& customData) :
  uuid_(uuid), type_(type), start_(start), end_(end), customData_(customData)
{
  // Keeps the subtraction in EstimateValueSize from wrapping. Equal bounds are accepted and
  // describe an empty range.
  if (end_ < start_)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

bool StorageAreaDataSource::Identifier::GetCacheKey(std::string& key) const
{
  key = FormatRangeKey(uuid_, type_, start_, end_);
  return true;
}

bool StorageAreaDataSource::Identifier::EstimateValueSize(size_t& size) const
{
  size = end_ - start_;
  return true;
}

void StorageAreaDataSource::Identifier::SetWholeKey(const std::string& key)
{
  if (HasWholeKey())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  // An empty string is how HasWholeKey recognizes that there is no key, so it cannot be stored as
  // one.
  if (key.empty())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  wholeKey_ = key;
}

const std::string& StorageAreaDataSource::Identifier::GetWholeKey() const
{
  if (!HasWholeKey())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return wholeKey_;
}

void StorageAreaDataSource::Identifier::SetPostProcessing(IPostProcessing* postProcessing)
{
  // Ownership is taken before the check, so that the new object is destroyed if the call is
  // refused.
  std::unique_ptr<IPostProcessing> owned = TakeOwnership(postProcessing);
  if (HasPostProcessing())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  postProcessing_ = std::move(owned);
}

const StorageAreaDataSource::IPostProcessing&
StorageAreaDataSource::Identifier::GetPostProcessing() const
{
  if (!HasPostProcessing())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return *postProcessing_;
}

IMemoryBuffer* StorageAreaDataSource::Identifier::Read(IPluginStorageArea& area) const
{
  return area.ReadRange(uuid_, type_, start_, end_, customData_);
}

// Runs when a Range is built around the answer, thus also for values that come from the cache. It
// checks the MD5 if the value asks for it, then returns null to keep the value as it is, or raises
// if the content would have to be uncompressed.
class StorageAreaDataSource::AttachmentPostProcessing : public IPostProcessing
{
public:
  AttachmentPostProcessing(const FileInfo& attachment, bool uncompress) :
    attachment_(attachment), uncompress_(uncompress)
  {
  }

  IMemoryBuffer* Apply(const Value& value) const override
  {
    if (value.IsCheckMD5())
    {
      std::string md5;
      Toolbox::ComputeMD5(md5, value.GetBuffer().GetData(), value.GetBuffer().GetSize());
      // The value holds the stored bytes, hence the compressed MD5, also when the caller wants the
      // content uncompressed.
      if (md5 != attachment_.GetCompressedMD5())
      {
        throw TessarkException(ErrorCode_CorruptedFile);
      }
    }

    if (!uncompress_)
    {
      return nullptr;
    }

    switch (attachment_.GetCompressionType())
    {
      case CompressionType_None:
        // CreateAttachmentRequest has made sure that the uncompressed MD5 is the one just checked.
        return nullptr;

      case CompressionType_ZlibWithSize:
        throw TessarkException(ErrorCode_InternalError,
                               "Support for zlib is disabled, cannot uncompress attachment");

      default:
        throw TESSARK_INTERNAL_FAILURE(ErrorCode_NotImplemented);
    }
  }

private:
  // A copy, because this object is applied after the load, when the caller's description may be
  // gone.
  const FileInfo attachment_;
  const bool uncompress_;
};

Identifier* StorageAreaDataSource::CreateRangeRequest(const std::string& uuid, FileContentType type,
                                                      uint64_t start, uint64_t end,
                                                      const std::string& customData)
{
  return new Identifier(uuid, type, start, end, customData);
}

Identifier* StorageAreaDataSource::CreateAttachmentRequest(const FileInfo& attachment,
                                                           bool uncompress)
{
  CheckConsistency(attachment);

  // No whole key is set here, since the identifier's own cache key is already that of the whole
  // attachment.
  std::unique_ptr<Identifier> identifier = Identify(attachment, 0, attachment.GetCompressedSize());
  identifier->SetPostProcessing(new AttachmentPostProcessing(attachment, uncompress));
  return identifier.release();
}

Identifier* StorageAreaDataSource::CreateBeginningRequest(const FileInfo& attachment,
                                                          uint64_t untilPosition)
{
  // The first stored bytes of a compressed attachment are not the first bytes of its content, so a
  // beginning cannot be read by offset.
  if (IsCompressed(attachment))
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  CheckConsistency(attachment);
  // CheckConsistency has established that both sizes are equal, so this also bounds the offset in
  // the stored file. A position equal to the size is accepted, and then the request has the key of
  // the whole attachment.
  if (untilPosition > attachment.GetUncompressedSize())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return IdentifyCut(attachment, 0, untilPosition).release();
}

StorageAreaDataSource::Range* StorageAreaDataSource::Execute(DataSourceReader& reader,
                                                             IDataIdentifier* identifier)
{
  std::unique_ptr<DataSourceAnswer::Item> item(reader.ReadSingle(identifier));
  // Range takes ownership of the item before it does anything that can raise, so a failed
  // post-processing does not leak it.
  return new Range(item.release());
}

StorageAreaDataSource::Range* StorageAreaDataSource::ReadRange(DataSourceReader& reader,
                                                               const FileInfo& attachment,
                                                               const StorageRange& range,
                                                               bool uncompress)
{
  if (uncompress && IsCompressed(attachment))
  {
    // The range counts bytes of the uncompressed content, which have no fixed place in the stored
    // file, so the whole attachment is requested. Errors from its post-processing leave through
    // this call.
    const std::unique_ptr<Range> whole(Execute(reader, CreateAttachmentRequest(attachment, true)));
    std::string bytes;
    range.Extract(bytes, whole->GetBuffer().GetData(), whole->GetBuffer().GetSize());
    return new Range(StringMemoryBuffer::CreateFromSwap(bytes));
  }

  // The length is checked against the size, whereas the inclusive end plus one could wrap.
  const uint64_t length = range.GetContentLength(attachment.GetCompressedSize());
  // The range includes its last byte, whereas an Identifier excludes its end. With bytes 10 to 19
  // of a 100-byte attachment, the length is 10, the start is 10 and the end becomes 20.
  const uint64_t start = range.HasStart() ? range.GetStartInclusive() : 0;
  return Execute(reader, IdentifyCut(attachment, start, start + length).release());
}

void StorageAreaDataSource::StoreIntoCache(DataSourceReader& reader, const FileInfo& attachment,
                                           const void* data, size_t size)
{
  // The key states the compressed size, and later cuts rely on the cached value having that many
  // bytes.
  if (size != attachment.GetCompressedSize())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  const size_t capacity = reader.GetCacheSize();
  // Avoids copying data that is larger than the cache. A capacity of zero stores nothing, not even
  // an empty attachment.
  if (capacity != 0 && capacity >= size)
  {
    const std::string key = FormatWholeKey(attachment);
    // With `false`, AttachmentPostProcessing skips the MD5 for this value, and CutOut passes the
    // same flag on to its cuts.
    reader.StoreIntoCache(key, new Value(StringMemoryBuffer::CreateFromBuffer(data, size), false));
  }
}
}  // namespace Tessark
