/*
 * Checks a data source that reads attachments, or ranges of them, from a storage area. A static
 * function builds an identifier, Execute or ReadRange passes it through a DataSourceReader, and a
 * Range gives access to the bytes. The "bytes" metric grows with what is read from the area, so it
 * shows which answers came from the cache. Digests are compared for whole attachments and not for
 * ranges. The last test joins files on disk, pools of threads, a cache, a budget and an ordered
 * stream.
 */
#include "Sources/Cache/SharedObjectCache.h"
#include "Sources/DataSource/DataSourceSequentialReader.h"
#include "Sources/DataSource/StorageAreaDataSource.h"
#include "Sources/FileStorage/FilesystemStorage.h"
#include "Sources/FileStorage/MemoryStorageArea.h"
#include "Sources/FileStorage/PluginStorageAreaAdapter.h"
#include "Sources/MultiThreading/SequentialExecutorService.h"
#include "Sources/StringMemoryBuffer.h"
#include "Tests/Sources/DataSource/NumberSource.h"
#include "Tests/Sources/FileStorage/Attachments.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <boost/make_shared.hpp>

namespace Tessark::Testing
{
namespace
{
using Source = StorageAreaDataSource;

// The digest is a test vector of RFC 1321.
const std::string ALPHABET = "abcdefghijklmnopqrstuvwxyz";
const std::string ALPHABET_MD5 = "c3fcd3d76192e4007dfb496cca67e13b";
const std::string OTHER_MD5 = "900150983cd24fb0d6963f7d28e17f72";

FileInfo Describe(const std::string& md5 = ALPHABET_MD5, const std::string& uuid = UUID)
{
  return FileInfo(uuid, FileContentType_Dicom, 26, md5);
}

// The stored form stays the 26 bytes of ALPHABET, and the parameters describe the uncompressed
// form. Without compression the two have to agree, so a test can build a contradictory
// description.
FileInfo DescribeWithTwoForms(CompressionType compression, uint64_t uncompressedSize,
                              const std::string& uncompressedMD5)
{
  return FileInfo(UUID, FileContentType_Dicom, uncompressedSize, uncompressedMD5, compression, 26,
                  ALPHABET_MD5);
}

void Store(IPluginStorageArea& area, const std::string& uuid, const std::string& content)
{
  std::string customData;
  area.Create(customData, uuid, content.data(), content.size(), FileContentType_Dicom,
              CompressionType_None, nullptr);
}

// Takes ownership.
std::string BytesOf(Source::Range* range)
{
  std::string bytes;
  std::unique_ptr<Source::Range>(range)->GetBuffer().CopyToString(bytes);
  return bytes;
}

// The source keeps using area_, which is therefore declared before it. Until a test creates a
// cache, requests read from the area.
class StorageAreaDataSourceTest : public testing::Test
{
protected:
  StorageAreaDataSourceTest()
  {
    Store(area_, UUID, ALPHABET);
    source_->SetMetricsRegistry(registry_, "bytes", "duration");
  }

  std::string Execute(IDataIdentifier* identifier)
  {
    return BytesOf(Source::Execute(reader_, identifier));
  }

  std::string ReadRange(const std::string& header, const FileInfo& attachment = Describe(),
                        bool uncompress = true)
  {
    return BytesOf(
        Source::ReadRange(reader_, attachment, StorageRange::ParseHttpRange(header), uncompress));
  }

  std::string GetBytesRead() { return ReadMetric(*registry_, "bytes"); }

  const std::shared_ptr<MetricsRegistry> registry_ = std::make_shared<MetricsRegistry>();
  PluginStorageAreaAdapter area_{new MemoryStorageArea};
  Source* const source_ = new Source(area_, true);
  DataSourceReader reader_{std::make_shared<SequentialExecutorService>(), source_};
};
}  // namespace

TEST_F(StorageAreaDataSourceTest, ReadsTheRangesThatLieInsideTheAttachment)
{
  EXPECT_EQ(ReadRange("bytes=2-4"), "cde");
  EXPECT_EQ(ReadRange("bytes=23-"), "xyz");
  // A missing start counts as 0 and the end is inclusive, so this gives bytes 0 and 1.
  EXPECT_EQ(ReadRange("bytes=-1"), "ab");
  EXPECT_EQ(ReadRange("bytes=0-25"), ALPHABET);
  // The sum of the four ranges above: 3 + 3 + 2 + 26.
  EXPECT_EQ(GetBytesRead(), "34");

  // The last byte is number 25. An end of 18446744073709551615 would wrap to 0 if 1 were added to
  // make it exclusive, so the range must not be judged by that sum.
  for (const char* header :
       {"bytes=26-", "bytes=0-26", "bytes=0-18446744073709551615", "bytes=3-18446744073709551615"})
  {
    SCOPED_TRACE(header);
    EXPECT_RAISES(ReadRange(header), ErrorCode_BadRange);
  }
  EXPECT_RAISES(ReadRange("bytes=-", FileInfo(UUID, FileContentType_Dicom, 0, "")),
                ErrorCode_BadRange);

  EXPECT_EQ(Execute(Source::CreateBeginningRequest(Describe(), 26)), ALPHABET);
  EXPECT_EQ(Execute(Source::CreateBeginningRequest(Describe(), 0)), "");
  // Ends given to the builders are exclusive, unlike those of a header: 1 to 3 gives two bytes.
  EXPECT_EQ(Execute(Source::CreateRangeRequest(UUID, FileContentType_Dicom, 1, 3, "")), "bc");
}

TEST_F(StorageAreaDataSourceTest, CutsRangesOutOfACachedAttachment)
{
  reader_.CreateCache(1000);
  EXPECT_EQ(Execute(Source::CreateAttachmentRequest(Describe(), true)), ALPHABET);
  EXPECT_EQ(ReadRange("bytes=24-25"), "yz");
  EXPECT_EQ(Execute(Source::CreateBeginningRequest(Describe(), 3)), "abc");
  EXPECT_EQ(GetBytesRead(), "26");
}

TEST_F(StorageAreaDataSourceTest, TrustsWhatIsOfferedToACacheLargeEnough)
{
  const std::string offered(26, '*');
  const auto offerAndRead = [&]
  {
    Source::StoreIntoCache(reader_, Describe(), offered.data(), offered.size());
    return Execute(Source::CreateAttachmentRequest(Describe(), false));
  };
  // Two offers are lost: the first because there is no cache, the second because 26 bytes do not
  // fit into 25. The asterisks do not have the described digest, so getting them back the third
  // time shows that offered bytes are not checked against it.
  EXPECT_EQ(offerAndRead(), ALPHABET);
  reader_.CreateCache(25);
  EXPECT_EQ(offerAndRead(), ALPHABET);
  reader_.CreateCache(1000);
  EXPECT_EQ(offerAndRead(), offered);

  EXPECT_RAISES(Source::StoreIntoCache(reader_, Describe(), offered.data(), 25),
                ErrorCode_ParameterOutOfRange);
}

TEST_F(StorageAreaDataSourceTest, ChecksTheMD5OfWholeAttachmentsEvenFromTheCache)
{
  const FileInfo corrupted = Describe(OTHER_MD5);
  reader_.CreateCache(1000);
  // Covers the 26 bytes but is still a range request, so the digest is not compared. The bytes
  // stay in the cache, where the request for the whole attachment finds them and raises.
  EXPECT_EQ(ReadRange("bytes=0-", corrupted), ALPHABET);
  EXPECT_RAISES(Execute(Source::CreateAttachmentRequest(corrupted, false)),
                ErrorCode_CorruptedFile);
  EXPECT_EQ(GetBytesRead(), "26");

  DataSourceReader trusting(std::make_shared<SequentialExecutorService>(),
                            new Source(area_, false));
  EXPECT_EQ(BytesOf(Source::Execute(trusting, Source::CreateAttachmentRequest(corrupted, true))),
            ALPHABET);
}

// Happens when another worker caches the attachment between the reader's lookup and the load.
TEST_F(StorageAreaDataSourceTest, CuttingEverythingOutOfACachedAttachmentKeepsItsMD5Check)
{
  const auto cache = std::make_shared<SharedObjectCache>(1000);
  // The key is built like that of an identifier: uuid, content type, start and exclusive end.
  // Under another key, Load would not find the value and would read from the area.
  cache->Store(
      UUID + "|1|0|26",
      boost::make_shared<Source::Value>(StringMemoryBuffer::CreateFromCopy(ALPHABET), true), 26);

  for (const uint64_t end : {25, 26})
  {
    const std::unique_ptr<IDataIdentifier> id(Source::CreateBeginningRequest(Describe(), end));
    // Load is called directly because a reader would find the key that ends in 26 by itself. With
    // 25 bytes the value is a part, to which the digest does not apply; with 26 it is the whole.
    const std::unique_ptr<IDynamicObject> value(source_->Load(*id, cache));
    EXPECT_EQ(dynamic_cast<const Source::Value&>(*value).IsCheckMD5(), end == 26);
  }
  EXPECT_EQ(GetBytesRead(), "0");
}

TEST_F(StorageAreaDataSourceTest, GivesACompressedAttachmentOnlyAsItIsStored)
{
  CapturedLog log;
  const FileInfo zlib = DescribeWithTwoForms(CompressionType_ZlibWithSize, 100, OTHER_MD5);
  // The digest compared is that of the stored form; OTHER_MD5 describes the 100 uncompressed bytes
  // and would make this raise.
  EXPECT_EQ(Execute(Source::CreateAttachmentRequest(zlib, false)), ALPHABET);
  EXPECT_EQ(ReadRange("bytes=24-", zlib, false), "yz");
  EXPECT_RAISES(ReadRange("bytes=24-", zlib, true), ErrorCode_InternalError,
                "Support for zlib is disabled, cannot uncompress attachment");
  EXPECT_RAISES(Source::CreateBeginningRequest(zlib, 1), ErrorCode_BadParameterType);

  const FileInfo unknown = DescribeWithTwoForms(static_cast<CompressionType>(9), 100, OTHER_MD5);
  EXPECT_RAISES(ReadRange("bytes=24-", unknown, true), ErrorCode_NotImplemented);
}

TEST_F(StorageAreaDataSourceTest, ReportsAFailedLoadWhenItsBytesAreNeeded)
{
  CapturedLog log;
  const FileInfo missing = Describe(ALPHABET_MD5, "missing");
  // Creating the range succeeds; the error waits in it until GetBuffer asks for the bytes. For a
  // whole attachment, Execute itself raises.
  const std::unique_ptr<Source::Range> range(
      Source::ReadRange(reader_, missing, StorageRange(), false));
  EXPECT_RAISES(range->GetBuffer(), ErrorCode_InexistentFile);
  EXPECT_RAISES(Source::Execute(reader_, Source::CreateAttachmentRequest(missing, false)),
                ErrorCode_InexistentFile);
  EXPECT_RAISES(Execute(new NumberId(1)), ErrorCode_InternalError);
  EXPECT_RAISES(Execute(nullptr), ErrorCode_NullPointer);
}

TEST_F(StorageAreaDataSourceTest, APostProcessedRangeGivesItsBudgetBackAtOnce)
{
  struct Replace : Source::IPostProcessing
  {
    IMemoryBuffer* Apply(const Source::Value&) const override
    {
      return StringMemoryBuffer::CreateFromCopy("replaced");
    }
  };

  auto id = std::make_unique<Source::Identifier>(UUID, FileContentType_Dicom, 0, 5, "");
  id->SetPostProcessing(new Replace);
  EXPECT_RAISES(id->SetPostProcessing(new Replace), ErrorCode_BadSequenceOfCalls);

  std::unique_ptr<Source::Range> range(Source::Execute(reader_, id.release()));
  // The range is still alive but holds the replacement, so the 5 bytes that were loaded no longer
  // count.
  EXPECT_EQ(GetReservedBytes(reader_), 0u);
  EXPECT_EQ(BytesOf(range.release()), "replaced");
}

TEST(StorageAreaDataSource, HandsTheCustomDataToTheAreaAndRefusesANullBuffer)
{
  struct EchoingArea : PluginStorageAreaAdapter
  {
    using PluginStorageAreaAdapter::PluginStorageAreaAdapter;

    // Gives back the custom data as if it were content, so the bytes read show what the source
    // passed on.
    IMemoryBuffer* ReadRange(const std::string&, FileContentType, uint64_t, uint64_t,
                             const std::string& customData) override
    {
      return customData.empty() ? nullptr : StringMemoryBuffer::CreateFromCopy(customData);
    }
  } area(new MemoryStorageArea);

  DataSourceReader reader(std::make_shared<SequentialExecutorService>(), new Source(area, false));
  FileInfo attachment = Describe();
  const auto read = [&] { return BytesOf(Source::ReadRange(reader, attachment, {}, false)); };
  EXPECT_RAISES(read(), ErrorCode_NullPointer);
  attachment.SetCustomData("shelf 4");
  EXPECT_EQ(read(), "shelf 4");
}

TEST(StorageAreaDataSource, RefusesInconsistentRequests)
{
  for (const FileInfo& attachment : {DescribeWithTwoForms(CompressionType_None, 27, ALPHABET_MD5),
                                     DescribeWithTwoForms(CompressionType_None, 26, OTHER_MD5)})
  {
    EXPECT_RAISES(Source::CreateAttachmentRequest(attachment, false), ErrorCode_CorruptedFile);
    EXPECT_RAISES(Source::CreateBeginningRequest(attachment, 1), ErrorCode_CorruptedFile);
  }
  EXPECT_RAISES(Source::CreateAttachmentRequest(FileInfo(), false), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(Source::CreateBeginningRequest(Describe(), 27), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(Source::CreateRangeRequest("u", FileContentType_Dicom, 2, 1, ""),
                ErrorCode_ParameterOutOfRange);

  const Source::Value value(StringMemoryBuffer::CreateFromCopy("abc"), false);
  std::string bytes;
  // The start has to lie inside the value, so the empty range at its end is refused too.
  EXPECT_RAISES(value.ExtractRange(bytes, 3, 3), ErrorCode_BadRange);
  EXPECT_RAISES(value.ExtractRange(bytes, 0, 4), ErrorCode_BadRange);
  EXPECT_RAISES(value.ExtractRange(bytes, 2, 1), ErrorCode_BadRange);
}

TEST(StorageAreaDataSource, RangeNeedsABufferOrAnItem)
{
  EXPECT_EQ(BytesOf(new Source::Range(StringMemoryBuffer::CreateFromCopy("abc"))), "abc");
  // The casts choose between the two constructors, for which a bare nullptr would be ambiguous.
  EXPECT_RAISES(Source::Range(static_cast<IMemoryBuffer*>(nullptr)), ErrorCode_NullPointer);
  EXPECT_RAISES(Source::Range(static_cast<DataSourceAnswer::Item*>(nullptr)),
                ErrorCode_NullPointer);
}

TEST(StorageAreaDataSource, IdentifierNamesAndMeasuresItsRange)
{
  Source::Identifier id("u", FileContentType_Dicom, 40, 100, "");
  std::string key;
  size_t size = 0;
  EXPECT_TRUE(id.GetCacheKey(key) && id.EstimateValueSize(size));
  // The range from 40 to the exclusive end 100 is named by both bounds and measures 100 - 40 = 60
  // bytes.
  EXPECT_EQ(key, "u|1|40|100");
  EXPECT_EQ(size, 60u);

  EXPECT_RAISES(id.GetPostProcessing(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(id.GetWholeKey(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(id.SetWholeKey(""), ErrorCode_ParameterOutOfRange);
  id.SetWholeKey("whole");
  EXPECT_RAISES(id.SetWholeKey("other"), ErrorCode_BadSequenceOfCalls);
}

TEST(StorageAreaDataSource, StreamsFilesFromDiskInOrderAndReportsACorruptedOne)
{
  struct Text : IDynamicObject
  {
    explicit Text(std::string bytes) : bytes(std::move(bytes)) {}
    const std::string bytes;
  };
  struct Disconnector : DataSourceSequentialReader::IValueDisconnector
  {
    IDynamicObject* Apply(DataSourceAnswer::Item* item) override
    {
      // The range takes over the item and BytesOf deletes it, so the value leaves the budget of
      // the inner reader once its bytes are copied.
      return new Text(BytesOf(new Source::Range(item)));
    }
  };

  const TemporaryFolder folder;
  PluginStorageAreaAdapter area(new FilesystemStorage(folder.GetPath()));
  const std::string damagedUuid = "00112233-0000-4000-8000-00000000000b";
  Store(area, UUID, ALPHABET);
  Store(area, damagedUuid, ALPHABET);
  // The length is unchanged and one letter differs, so it takes the digest to reveal the damage.
  // The first four digits of the uuid name the two folders.
  WriteBytes(folder / ("00/11/" + damagedUuid), "abcdefghijklm?opqrstuvwxyz");

  const auto registry = std::make_shared<MetricsRegistry>();
  auto source = std::make_unique<Source>(area, true);
  source->SetMetricsRegistry(registry, "bytes", "duration");
  const auto reader = std::make_shared<DataSourceReader>(StartPool(4, "LOAD"), source.release());
  reader->SetMetricsConfiguration(NameReaderMetrics(registry));
  reader->CreateCache(10000);
  // Room for one attachment and two ranges, 26 + 3 + 3, so the workers compete for the budget.
  reader->SetCapacity(32);

  // The second pass finds every value in the cache.
  for (const char* expectedHits : {"0", "26"})
  {
    // The 60 bytes bound the first window before its 6 requests do: 26 + 26 + 3 + 3 is 58, and
    // another 3 would exceed it. The stream ends with the turn, whereas the inner reader keeps its
    // cache.
    DataSourceSequentialReader stream(StartPool(4, "READ"), reader, new Disconnector, 6, 60);
    stream.Submit(Source::CreateAttachmentRequest(Describe(), true));
    stream.Submit(Source::CreateAttachmentRequest(Describe(ALPHABET_MD5, damagedUuid), true));
    for (size_t start = 0; start < 24; start++)
    {
      // These requests are not cut out of the cached attachment: each reads its own 3 bytes, on
      // which the total of 124 below relies.
      stream.Submit(Source::CreateRangeRequest(UUID, FileContentType_Dicom, start, start + 3, ""));
    }

    const auto next = [&]
    {
      const std::unique_ptr<DataSourceSequentialReader::Item> item(stream.Next());
      return dynamic_cast<const Text&>(item->GetValue()).bytes;
    };
    stream.Start();
    EXPECT_EQ(next(), ALPHABET);
    // The damaged file fails in its place without ending the stream. Its value is cached like the
    // others, so the second pass has to compare the digest again.
    EXPECT_RAISES(next(), ErrorCode_CorruptedFile);
    for (size_t start = 0; start < 24; start++)
    {
      EXPECT_EQ(next(), ALPHABET.substr(start, 3));
    }
    EXPECT_FALSE(stream.HasNext());

    EXPECT_EQ(ReadMetric(*registry, "hits"), expectedHits);
    EXPECT_EQ(ReadMetric(*registry, "misses"), "26");
    EXPECT_EQ(ReadMetric(*registry, "cache_count"), "26");
    EXPECT_EQ(ReadMetric(*registry, "bytes"), "124");  // 2 * 26 + 24 * 3
    EXPECT_EQ(ReadMetric(*registry, "used_count"), "0");
  }

  // Converts mebibytes to bytes. A whole attachment of 26 had to be held at some time, and no
  // request is larger than the capacity of 32, so the peak stays within it.
  const float peakBytes = std::stof(ReadMetric(*registry, "peak_mb")) * 1048576;
  EXPECT_GE(peakBytes, 26);
  EXPECT_LE(peakBytes, 32);
}
}  // namespace Tessark::Testing
