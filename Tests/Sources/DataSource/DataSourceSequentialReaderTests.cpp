/*
 * Checks a reader that takes its identifiers before Start and then hands out the results through
 * Next in the order of submission, while it loads further requests ahead. The number of requests
 * in flight and the sum of their estimates bound how far it runs ahead. A disconnector turns a
 * loaded item into an independent value, and a failure takes the place of the result it concerns.
 * Most tests use executors without threads, so countLoads tells exactly how far the reader has
 * come.
 */
#include "Sources/DataSource/DataSourceSequentialReader.h"
#include "Sources/MultiThreading/SequentialExecutorService.h"
#include "Tests/Sources/DataSource/NumberSource.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Tessark::Testing
{
namespace
{
using Item = std::unique_ptr<DataSourceSequentialReader::Item>;
using Estimate = std::optional<size_t>;

// The numbers that stand for a failure.
constexpr int LOAD_RAISES = 101;
constexpr int APPLY_RETURNS_NULL = 102;
constexpr int APPLY_THROWS = 103;

class Copier : public DataSourceSequentialReader::IValueDisconnector
{
public:
  IDynamicObject* Apply(DataSourceAnswer::Item* item) override
  {
    // The temporary owns the item and frees it at the end of this statement, before the copy is
    // made. GetValue raises the error of a failed load, which therefore leaves through Apply as
    // well.
    const int number = Number::Of(*AnswerItem(item)->GetValue());
    if (number == APPLY_THROWS)
    {
      throw std::runtime_error("oops");
    }
    return number == APPLY_RETURNS_NULL ? nullptr : new Number(number);
  }
};

// On the executors without threads, every request in flight has already been loaded.
class DataSourceSequentialReaderTest : public testing::Test
{
protected:
  DataSourceSequentialReaderTest()
  {
    source_->load = [](int number) {
      return number == LOAD_RAISES ? throw TessarkException(ErrorCode_BadRange)
                                   : new Number(number);
    };
  }

  const std::shared_ptr<IExecutorService> executor_ = std::make_shared<SequentialExecutorService>();
  NumberSource* const source_ = new NumberSource;
  // Runs on an executor of its own, so a test can stop executor_ without stopping the loads.
  const std::shared_ptr<DataSourceReader> reader_ =
      std::make_shared<DataSourceReader>(std::make_shared<SequentialExecutorService>(), source_);
};

int ReadNext(DataSourceSequentialReader& reader)
{
  return Number::Of(Item(reader.Next())->GetValue());
}
}  // namespace

TEST_F(DataSourceSequentialReaderTest, ReadsAheadAsFarAsItsWindowAllows)
{
  // Entry i of the last column counts the loads made before Next is called for result i, so entry
  // 0 shows what Start alone does. By size: 80 + 30 exceeds 100, so Start loads one; once the 80
  // is gone, 30 + 10 fits and the count is 3. A request over the capacity is admitted when nothing
  // else is in flight. Beside a 500, an estimate of 0 has to wait but a request without estimate
  // does not. The sum of 50 and SIZE_MAX - 10 would wrap to 39 and seem to fit. A capacity of 0
  // sets no limit.
  const struct
  {
    const char* name;
    unsigned int windowSize;
    uint64_t capacity;
    std::vector<Estimate> estimates;
    std::vector<int> loadsBeforeEachNext;
  } cases[] = {
      {"by count", 2, 0, {1, 1, 1, 1}, {2, 3, 4, 4}},
      {"by size", 10, 100, {80, 30, 10}, {1, 3, 3}},
      {"exactly full", 10, 100, {60, 40, 1}, {2, 3, 3}},
      {"too large alone", 10, 100, {10, 500, 0}, {1, 2, 3}},
      {"without estimate", 10, 100, {500, std::nullopt, 100, 1}, {2, 3, 3, 4}},
      {"sum that would wrap", 10, 100, {50, SIZE_MAX - 10, 50}, {1, 2, 3}},
      {"no capacity", 10, 0, {SIZE_MAX, SIZE_MAX, 5}, {3, 3, 3}},
  };

  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    source_->countLoads = 0;
    DataSourceSequentialReader reader(executor_, reader_, new Copier, row.windowSize, row.capacity);
    const int count = static_cast<int>(row.estimates.size());
    for (int i = 0; i < count; i++)
    {
      reader.Submit(new NumberId(i, row.estimates[i]));
    }

    reader.Start();
    for (int i = 0; i < count; i++)
    {
      EXPECT_EQ(source_->countLoads, row.loadsBeforeEachNext[i]);
      const Item item(reader.Next());
      EXPECT_EQ(Number::Of(item->GetValue()), i);
      EXPECT_EQ(item->GetEstimatedSize(), row.estimates[i].value_or(0));
    }
    EXPECT_FALSE(reader.HasNext());
  }
}

TEST_F(DataSourceSequentialReaderTest, ReportsFailuresInTheirPlaceWithTheirUserData)
{
  const std::pair<int, ErrorCode> failures[] = {{LOAD_RAISES, ErrorCode_BadRange},
                                                {APPLY_RETURNS_NULL, ErrorCode_NullPointer},
                                                {APPLY_THROWS, ErrorCode_InternalError}};
  DataSourceSequentialReader reader(executor_, reader_, new Copier, 10, 100);
  for (const int number : {LOAD_RAISES, APPLY_RETURNS_NULL, APPLY_THROWS, 1, 2})
  {
    // A failing request fills the capacity of 100 alone, while 1 and 2 fit together with 50 each.
    auto id = std::make_unique<NumberId>(number, number > 100 ? 100 : 50);
    id->SetUserData(new Number(-number));
    reader.Submit(id.release());
  }

  reader.Start();
  for (const auto& failure : failures)
  {
    const Item item(reader.Next());
    EXPECT_RAISES(item->GetValue(), failure.second);
    EXPECT_RAISES(item->ReleaseValue(), failure.second);
    EXPECT_EQ(item->GetEstimatedSize(), 0u);
    EXPECT_EQ(Number::Of(item->GetUserData()), -failure.first);
  }
  EXPECT_EQ(source_->countLoads, 5) << "the failures must have left the whole capacity free";

  const Item item(reader.Next());
  EXPECT_EQ(Number::Take(item->ReleaseUserData()), -1);
  EXPECT_EQ(Number::Take(item->ReleaseValue()), 1);
  EXPECT_RAISES(item->GetValue(), ErrorCode_BadSequenceOfCalls);
}

TEST_F(DataSourceSequentialReaderTest, ReportsAnEstimateThatRaisesInItsPlace)
{
  struct Unmeasurable : NumberId
  {
    using NumberId::NumberId;
    bool EstimateValueSize(size_t&) const override { throw TessarkException(ErrorCode_Database); }
  };

  DataSourceSequentialReader reader(executor_, reader_, new Copier, 1, 100);
  reader.Submit(new NumberId(1));
  // Neither Submit, Start nor the read of 1 may raise this error: it waits for the Next of its own
  // identifier.
  reader.Submit(new Unmeasurable(2));
  reader.Submit(new NumberId(3));
  reader.Start();
  EXPECT_EQ(ReadNext(reader), 1);
  EXPECT_RAISES(Item(reader.Next())->GetValue(), ErrorCode_Database);
  EXPECT_EQ(ReadNext(reader), 3);
}

TEST_F(DataSourceSequentialReaderTest, RefillsItsWindowWhenNextRaises)
{
  CapturedLog log;
  Gate gate;
  const auto pool = StartPool(1);
  pool->Submit(new Runnable([&] { gate.Pass(); }));
  gate.AwaitArrivals();

  DataSourceSequentialReader reader(pool, reader_, new Copier, 10, 100);
  // Fills the capacity and queues up behind the gate, so Start sends nothing else. Stopping the
  // pool then drops it unloaded.
  reader.Submit(new NumberId(1, 100));
  reader.Submit(new NumberId(2, 50));
  reader.Submit(new NumberId(3, 50));
  reader.Start();

  auto stop = BeginStop(*pool);
  gate.Open();
  stop.get();
  // The pool has to run again before Next, which sends requests 2 and 3 when it finds request 1
  // cancelled.
  pool->Start();

  EXPECT_RAISES(reader.Next(), ErrorCode_CanceledJob);
  PollUntil([&] { return source_->countLoads == 2; });
  EXPECT_EQ(ReadNext(reader), 2);
  EXPECT_EQ(ReadNext(reader), 3);
}

TEST_F(DataSourceSequentialReaderTest, LosesNoResultWhenItsExecutorRefusesALaterRequest)
{
  DataSourceSequentialReader reader(executor_, reader_, new Copier, 1, 0);
  for (const int number : {1, 2, 3})
  {
    reader.Submit(new NumberId(number));
  }
  reader.Start();
  executor_->Stop();

  // Sending request 2 fails during this call, yet the result of 1 is still delivered. Requests 2
  // and 3 then each use up their place with an error.
  EXPECT_EQ(ReadNext(reader), 1);
  EXPECT_RAISES(reader.Next(), ErrorCode_InternalError);
  EXPECT_RAISES(reader.Next(), ErrorCode_InternalError);
  EXPECT_FALSE(reader.HasNext());
}

TEST_F(DataSourceSequentialReaderTest, RefusesMisuse)
{
  using Reader = DataSourceSequentialReader;
  EXPECT_RAISES(Reader(nullptr, reader_, new Copier, 1, 0), ErrorCode_NullPointer);
  EXPECT_RAISES(Reader(executor_, nullptr, new Copier, 1, 0), ErrorCode_NullPointer);
  EXPECT_RAISES(Reader(executor_, reader_, nullptr, 1, 0), ErrorCode_NullPointer);
  EXPECT_RAISES(Reader(executor_, reader_, new Copier, 0, 0), ErrorCode_ParameterOutOfRange);

  Reader reader(executor_, reader_, new Copier, 1, 0);
  EXPECT_RAISES(reader.Submit(nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(reader.HasNext(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(reader.Next(), ErrorCode_BadSequenceOfCalls);

  reader.Start();
  EXPECT_FALSE(reader.HasNext());
  EXPECT_RAISES(reader.Next(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(reader.Start(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(reader.Submit(new NumberId(1)), ErrorCode_BadSequenceOfCalls);
}

TEST(DataSourceSequentialReader, CanBeDroppedWithRequestsInFlight)
{
  Tracker tracker;
  {
    auto source = std::make_unique<NumberSource>();
    // Copier makes its copies without the tracker, so the tracker follows the loaded values and
    // the user data.
    source->load = [&](int number) { return new Number(number, tracker); };
    DataSourceSequentialReader reader(
        StartPool(3, "READ"),
        std::make_shared<DataSourceReader>(StartPool(2, "LOAD"), source.release()), new Copier, 6,
        0);
    for (int i = 0; i < 20; i++)
    {
      auto id = std::make_unique<NumberId>(i, i);
      id->SetUserData(new Number(i, tracker));
      reader.Submit(id.release());
    }
    reader.Start();
    EXPECT_EQ(ReadNext(reader), 0);
  }
  // The 19 unread requests were at different stages when the readers were destroyed. Whatever the
  // stage, their user data and loaded values must be gone.
  EXPECT_EQ(tracker.CountAlive(), 0);
}
}  // namespace Tessark::Testing
