#include "Tests/Plugin/PluginTest.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

namespace Tessark::Testing
{
namespace
{
using Concurrency = PluginTest;

constexpr unsigned THREADS_COUNT = 8;

// Holds the threads that come to it, until it is opened.
class Gate
{
public:
  void Pass()
  {
    std::unique_lock lock(mutex_);
    arrivals_++;
    changed_.notify_all();
    changed_.wait(lock, [this] { return isOpen_; });
  }

  // Answers how many have come. The time-out only turns a hang into a failure.
  unsigned WaitFor(unsigned count)
  {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::minutes(1), [&] { return arrivals_ >= count; });
    return arrivals_;
  }

  void Open()
  {
    const std::lock_guard lock(mutex_);
    isOpen_ = true;
    changed_.notify_all();
  }

  // Every decode that is not declined creates an image, and every transcoding a buffer.
  void HoldCallbacks(SubstituteHost& host)
  {
    for (const auto service :
         {_TessarkPluginService_CreateImage, _TessarkPluginService_CreateMemoryBuffer})
    {
      host.SetHook(service, [this](const void*) { Pass(); });
    }
  }

private:
  std::mutex mutex_;  // Guards arrivals_ and isOpen_.
  std::condition_variable changed_;
  unsigned arrivals_ = 0;
  bool isOpen_ = false;
};

// One call on a thread of its own, which the destructor waits for.
class Caller
{
public:
  explicit Caller(const std::function<void()>& call) :
    thread_(
        [this, call]
        {
          threadId_ = gettid();
          call();
          hasReturned_ = true;
        })
  {
  }

  ~Caller() { thread_.join(); }

  // Waits until the call has returned, or the kernel has put its thread to sleep.
  bool Blocks() const
  {
    while (!hasReturned_ && !IsAsleep())
    {
      std::this_thread::yield();
    }
    return !hasReturned_;
  }

private:
  bool IsAsleep() const
  {
    std::string status;
    std::getline(std::ifstream("/proc/self/task/" + std::to_string(threadId_) + "/stat"), status);
    return status.find(") S ") != std::string::npos;
  }

  std::atomic<pid_t> threadId_ = 0;
  std::atomic<bool> hasReturned_ = false;
  std::thread thread_;
};
}  // namespace

TEST_F(Concurrency, ThrottlingCountsBothCallbacksTogether)
{
  Start({"mainline",
         GdcmSection(R"("RestrictTransferSyntaxes": ["1.2.840.10008.1.2.1"], "Throttling": 2)")});
  const std::string disabled = Instance(IMPLICIT);
  const auto decode = [this] { EXPECT_EQ(DecodePixels(Instance()), Bytes({1, 2, 3, 4})); };
  const auto transcode = [this] { Transcode(Instance(), {RLE}); };
  const auto decline = [&] { EXPECT_EQ(host_->Decode(disabled).code, SUCCESS); };

  Gate gate;
  gate.HoldCallbacks(*host_);
  std::list<Caller> callers;
  callers.emplace_back(decode);
  callers.emplace_back(transcode);
  EXPECT_EQ(gate.WaitFor(2), 2u);
  host_->ClearLog();

  EXPECT_TRUE(callers.emplace_back(decode).Blocks());
  EXPECT_TRUE(callers.emplace_back(transcode).Blocks());
  EXPECT_TRUE(callers.emplace_back(decline).Blocks());
  EXPECT_EQ(gate.WaitFor(2), 2u);
  EXPECT_EQ(TakeLog(), Texts());

  // Neither of these waits for a turn.
  EXPECT_EQ(host_->Transcode(disabled, {RLE}).code, FAILURE);
  EXPECT_EQ(host_->CallRest({"/plugins/gdcm/config"}).status, 200);

  gate.Open();
  EXPECT_EQ(gate.WaitFor(4), 4u);
}

TEST_F(Concurrency, WithoutThrottlingNoCallWaitsForAnother)
{
  Gate gate;
  gate.HoldCallbacks(*host_);
  std::list<Caller> callers;
  for (unsigned i = 0; i < THREADS_COUNT; i++)
  {
    const std::string pixels(4, 'a' + i);
    callers.emplace_back([this, pixels]
                         { EXPECT_EQ(DecodePixels(Instance().SetPixels(pixels)), pixels); });
    callers.emplace_back([this] { Transcode(Instance(), {RLE}); });
  }
  EXPECT_EQ(gate.WaitFor(2 * THREADS_COUNT), 2 * THREADS_COUNT);
  gate.Open();
}

TEST_F(Concurrency, EightThreadsGetInEveryCodecWhatOneGets)
{
  const std::string sources[] = {
      Gradient(IMPLICIT),
      ReadSample("MR_small_jp2klossless.dcm"),
      ReadSample("MR_small_jpeg_ls_lossless.dcm"),
      ReadSample("SC_rgb_jpeg_dcmtk.dcm"),
      ReadSample("SC_rgb_rle_2frame.dcm"),
      Gradient().SetSize(32, 16).SetBits(16, 12),
  };
  const Texts targets = {IMPLICIT,      EXPLICIT_BIG,  DEFLATED, RLE,       JPEG_BASELINE,
                         JPEG_EXTENDED, JPEG_LOSSLESS, JPEG_LS,  JPEG_2000, JPEG_2000_LOSSY};

  // The pixels of each source, then of its result unless lossy JPEG refuses it; and the new UIDs.
  struct Outcome
  {
    Texts pixels, newUids;
  };
  const auto work = [&](size_t start)
  {
    const size_t count = std::size(sources) * targets.size();
    Outcome outcome{Texts(count), {}};
    for (size_t step = 0; step < count; step++)
    {
      const size_t i = (start + step) % count;
      const std::string& source = sources[i / targets.size()];
      const std::string& target = targets[i % targets.size()];
      const Transcoded result = host_->Transcode(source, {target});
      EXPECT_TRUE(result.code == SUCCESS || target == JPEG_BASELINE || target == JPEG_EXTENDED);
      outcome.pixels[i] =
          DecodePixels(source) + (result.code == SUCCESS ? DecodePixels(result.dicom) : "");
      if (target == JPEG_2000_LOSSY)
      {
        outcome.newUids.push_back(GetUid(result.dicom, SOP_INSTANCE_UID));
      }
    }
    return outcome;
  };

  // The threads go first, to meet in whatever is set up at its first use. They go in pairs, so that
  // they meet in the same codec and in the same entry of the cache too.
  Gate gate;
  std::vector<std::future<Outcome>> futures;
  for (size_t i = 0; i < THREADS_COUNT; i++)
  {
    futures.push_back(std::async(std::launch::async,
                                 [&, i]
                                 {
                                   gate.Pass();
                                   return work(i / 2 * 13);
                                 }));
  }
  gate.WaitFor(THREADS_COUNT);
  gate.Open();
  for (const auto& future : futures)
  {
    future.wait();
  }

  const Outcome alone = work(0);
  std::set<std::string> uids;
  for (auto& future : futures)
  {
    const Outcome outcome = future.get();
    EXPECT_TRUE(outcome.pixels == alone.pixels);
    uids.insert(outcome.newUids.begin(), outcome.newUids.end());
  }
  EXPECT_EQ(uids.size(), THREADS_COUNT * std::size(sources));
}
}  // namespace Tessark::Testing
