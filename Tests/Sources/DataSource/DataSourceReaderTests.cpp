/*
 * Checks how a reader turns a request into an answer: identifiers go in together, their loads run
 * on an executor, and Dequeue gives the items in the order of the identifiers, then null. A load
 * fills a budget, and destroying its item or the answer gives the bytes back. A number stands for
 * a value of as many bytes, so budgets read as sums of the numbers. A pool of one worker and a
 * gate that holds it inside a load fix the moment at which a state is examined.
 */
#include "Sources/DataSource/DataSourceReader.h"
#include "Sources/MultiThreading/SequentialExecutorService.h"
#include "Tests/Sources/DataSource/NumberSource.h"
#include "Tests/Support/Background.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Tessark::Testing
{
namespace
{
class DataSourceReaderTest : public testing::Test
{
protected:
  // Runs before the members are destroyed, so the pool is stopped while the reader and its source
  // still exist.
  ~DataSourceReaderTest() override { pool_->Stop(); }

  std::shared_ptr<DataSourceAnswer> Submit(std::initializer_list<NumberId*> identifiers)
  {
    auto request = std::make_unique<DataSourceRequest>();
    for (NumberId* identifier : identifiers)
    {
      request->Enqueue(identifier);
    }
    return reader_.Submit(request.release());
  }

  int Read(NumberId* identifier)
  {
    return Number::Of(*AnswerItem(reader_.ReadSingle(identifier))->GetValue());
  }

  // The source counts a load before it calls this function, so a load held here is already in
  // countLoads.
  void HoldLoadsAtTheGate()
  {
    source_->load = [this](int number)
    {
      gate_.Pass();
      return new Number(number);
    };
  }

  // Returns once the only worker has finished all the loads submitted so far.
  void AwaitIdleWorker()
  {
    // Depends on the pool having one worker: with two, this task could finish while a load is
    // still running.
    Number::Take(std::unique_ptr<IFuture>(pool_->Submit(Returning(0)))->ReleaseResult());
  }

  CapturedLog log_;
  Gate gate_;
  const std::shared_ptr<ThreadPool> pool_ = StartPool(1);
  NumberSource* const source_ = new NumberSource;
  DataSourceReader reader_{pool_, source_};
};
}  // namespace

TEST_F(DataSourceReaderTest, GivesOneItemForEachIdentifier)
{
  EXPECT_EQ(reader_.GetExecutorService(), pool_);
  EXPECT_EQ(Submit({})->Dequeue(), nullptr);

  const auto answer = Submit({new NumberId(1), new NumberId(2, 5), new NumberId(3)});
  std::vector<int> values;
  // The item dies at the end of each turn. With a capacity of 0, the next value could not enter
  // the budget while this one was held.
  while (const AnswerItem item{answer->Dequeue()})
  {
    values.push_back(Number::Of(*item->GetValue()));
    EXPECT_EQ(values.back(), dynamic_cast<const NumberId&>(item->GetId()).number);
  }
  EXPECT_THAT(values, testing::ElementsAre(1, 2, 3));
}

TEST_F(DataSourceReaderTest, TurnsFailedLoadsIntoErrorItemsThatHoldNoBudget)
{
  source_->load = [](int number) -> IDynamicObject*
  {
    switch (number)
    {
      case 1:
        throw TessarkException(ErrorCode_BadFileFormat, "why");
      case 2:
        throw std::runtime_error("oops");
      default:
        return nullptr;
    }
  };

  const auto answer = Submit({new NumberId(1, 9), new NumberId(2, 9), new NumberId(3, 9)});
  // A braced list is evaluated from left to right, so items[0] belongs to the first identifier.
  // Three items can be held at once under a capacity of 0 because a failed load gives back its
  // estimate of 9.
  const AnswerItem items[] = {AnswerItem(answer->Dequeue()), AnswerItem(answer->Dequeue()),
                              AnswerItem(answer->Dequeue())};
  EXPECT_RAISES(items[0]->GetValue(), ErrorCode_BadFileFormat, "why");
  EXPECT_RAISES(items[1]->GetValue(), ErrorCode_InternalError,
                "Unknown exception in Datasource::Run");
  EXPECT_RAISES(items[2]->GetValue(), ErrorCode_NullPointer);
  EXPECT_EQ(GetReservedBytes(reader_), 0u);
}

TEST_F(DataSourceReaderTest, CachesTheValuesThatHaveAKey)
{
  const auto registry = std::make_shared<MetricsRegistry>();
  reader_.SetMetricsConfiguration(NameReaderMetrics(registry));
  EXPECT_EQ(reader_.GetCacheSize(), 0u);
  // Without a cache the value is dropped: the read below loads 2 instead of finding 1, and it does
  // not count as a miss.
  reader_.StoreIntoCache("lost", new Number(1));
  EXPECT_EQ(Read(new NumberId(2, {}, "lost")), 2);
  EXPECT_EQ(ReadMetric(*registry, "misses"), "0");

  reader_.CreateCache(1048576);
  EXPECT_EQ(reader_.GetCacheSize(), 1048576u);

  // With the 24 bytes that the cache adds, each entry is a quarter of a mebibyte.
  const int size = 262144 - 24;
  EXPECT_EQ(Read(new NumberId(size, {}, "loaded")), size);
  EXPECT_EQ(ReadMetric(*registry, "cache_mb"), "0.25");
  reader_.StoreIntoCache("stored", new Number(size));
  // Identifiers 3 and 4 would load other numbers, so getting size back shows that the value came
  // from the cache.
  EXPECT_EQ(Read(new NumberId(3, {}, "loaded")), size);
  EXPECT_EQ(Read(new NumberId(4, {}, "stored")), size);
  EXPECT_EQ(Read(new NumberId(5)), 5);
  EXPECT_EQ(Read(new NumberId(6)), 6);

  // The loads are 2, size, 5 and 6. The last two have no key, so they count neither as hits nor as
  // misses.
  EXPECT_EQ(source_->countLoads, 4);
  EXPECT_EQ(ReadMetric(*registry, "hits"), "2");
  EXPECT_EQ(ReadMetric(*registry, "misses"), "1");
  EXPECT_EQ(ReadMetric(*registry, "cache_count"), "2");
  EXPECT_EQ(ReadMetric(*registry, "cache_mb"), "0.5");
}

TEST_F(DataSourceReaderTest, HoldsOneValueAtATimeUntilItIsGivenACapacity)
{
  EXPECT_EQ(reader_.GetCapacity(), 0u);
  const auto answer = Submit({new NumberId(10), new NumberId(20)});
  AnswerItem first(answer->Dequeue());
  // A capacity of 0 still admits one value when nothing else is held. The 20 has to wait until the
  // 10 is released.
  auto second = InBackground([&] { return AnswerItem(answer->Dequeue()); });
  EXPECT_TRUE(IsBlocked(second));
  first.reset();
  const AnswerItem inOldBudget = second.get();

  // Starts a fresh budget: the item of 20 that is still alive is not counted in it, so 10 + 20
  // fills the 30 exactly.
  reader_.SetCapacity(30);
  EXPECT_EQ(reader_.GetCapacity(), 30u);
  const auto unread = Submit({new NumberId(10), new NumberId(20)});
  AwaitIdleWorker();
  EXPECT_EQ(GetReservedBytes(reader_), 30u);
}

TEST_F(DataSourceReaderTest, ReservesTheEstimateDuringTheLoadAndTheSizeAfterIt)
{
  HoldLoadsAtTheGate();
  const auto answer = Submit({new NumberId(10, 70)});
  gate_.AwaitArrivals();
  EXPECT_EQ(GetReservedBytes(reader_), 70u);
  gate_.Open();
  AwaitIdleWorker();
  EXPECT_EQ(GetReservedBytes(reader_), 10u);
}

TEST_F(DataSourceReaderTest, DroppingTheAnswerSkipsTheLoadsThatHaveNotBegun)
{
  HoldLoadsAtTheGate();
  auto answer = Submit({new NumberId(1), new NumberId(2)});
  gate_.AwaitArrivals();
  // Returns while the first load is still held at the gate, so dropping an answer does not wait
  // for a running load.
  answer.reset();
  gate_.Open();
  AwaitIdleWorker();
  EXPECT_EQ(source_->countLoads, 1);
  EXPECT_EQ(GetReservedBytes(reader_), 0u);
}

TEST_F(DataSourceReaderTest, DroppingTheAnswerFreesAWorkerThatWaitsForBudget)
{
  for (const bool isItemKept : {false, true})
  {
    // With an estimate the worker waits before its load, without one after it.
    for (const std::optional<size_t> estimate : {std::optional<size_t>(), {20}})
    {
      auto answer = Submit({new NumberId(10), new NumberId(20, estimate)});
      // A kept item holds its 10 bytes beyond the life of the answer and gives them back when the
      // turn ends.
      const AnswerItem kept(isItemKept ? answer->Dequeue() : nullptr);
      // This task queues up behind the second load, so it stays blocked as long as the worker
      // waits for budget.
      auto idle = InBackground([&] { AwaitIdleWorker(); });
      EXPECT_TRUE(IsBlocked(idle));

      answer.reset();
      idle.get();
      EXPECT_EQ(GetReservedBytes(reader_), isItemKept ? 10u : 0u);
    }
  }
}

TEST_F(DataSourceReaderTest, LoadsThatAStoppingExecutorDropsAreAnsweredAsCancelled)
{
  HoldLoadsAtTheGate();
  const auto answer = Submit({new NumberId(1), new NumberId(2), new NumberId(3)});
  gate_.AwaitArrivals();
  // Stopping has to begin before the gate opens, or the worker could go on to the second load.
  auto stop = BeginStop(*pool_);
  gate_.Open();
  stop.get();

  EXPECT_EQ(Number::Of(*AnswerItem(answer->Dequeue())->GetValue()), 1);
  EXPECT_RAISES(AnswerItem(answer->Dequeue())->GetValue(), ErrorCode_CanceledJob);
  EXPECT_RAISES(AnswerItem(answer->Dequeue())->GetValue(), ErrorCode_CanceledJob);
  EXPECT_EQ(answer->Dequeue(), nullptr);

  EXPECT_RAISES(Submit({new NumberId(4)}), ErrorCode_BadSequenceOfCalls);
  pool_->Start();
}

TEST(DataSourceReader, DestructionWaitsForTheLoadsOnAnExecutorOfItsOwn)
{
  // Declared first so that it outlives the reader, whose load passes through it.
  Gate gate;
  auto source = std::make_unique<NumberSource>();
  source->load = [&](int number)
  {
    gate.Pass();
    return new Number(number);
  };
  auto reader = std::make_unique<DataSourceReader>(StartPool(1), source.release());

  auto request = std::make_unique<DataSourceRequest>();
  request->Enqueue(new NumberId(1, 1));
  auto answer = reader->Submit(request.release());
  gate.AwaitArrivals();
  answer.reset();

  auto destruction = InBackground([&] { reader.reset(); });
  EXPECT_TRUE(IsBlocked(destruction));
  gate.Open();
}

TEST(DataSourceReader, RefusesMissingArguments)
{
  const auto executor = std::make_shared<SequentialExecutorService>();
  EXPECT_RAISES(DataSourceReader(nullptr, new NumberSource), ErrorCode_NullPointer);
  EXPECT_RAISES(DataSourceReader(executor, nullptr), ErrorCode_NullPointer);

  DataSourceReader reader(executor, new NumberSource);
  EXPECT_RAISES(reader.Submit(nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(reader.ReadSingle(nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(reader.StoreIntoCache("key", nullptr), ErrorCode_NullPointer);

  using Metrics = DataSourceReader::MetricsConfiguration;
  const auto registry = std::make_shared<MetricsRegistry>();
  EXPECT_RAISES(NameReaderMetrics(nullptr), ErrorCode_NullPointer);
  EXPECT_RAISES(Metrics(registry, "", "b", "c", "d", "e", "f", "g", "h"),
                ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(Metrics(registry, "a", "b", "c", "d", "e", "f", "g", ""),
                ErrorCode_ParameterOutOfRange);
}
}  // namespace Tessark::Testing
