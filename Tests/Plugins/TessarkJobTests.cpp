#include "Tests/Host/JobServices.h"
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

#include <cmath>
#include <memory>
#include <thread>

namespace TessarkPlugins
{
namespace
{
// Takes two steps, and tells what happens to it.
class CountingJob : public TessarkJob
{
public:
  using TessarkJob::ClearContent;
  using TessarkJob::ClearSerialized;
  using TessarkJob::UpdateContent;
  using TessarkJob::UpdateProgress;
  using TessarkJob::UpdateSerialized;

  explicit CountingJob(std::vector<std::string>& events) : TessarkJob("Counting"), events_(events)
  {
  }
  ~CountingJob() override { events_.push_back("destroyed"); }

  TessarkPluginJobStepStatus Step() override
  {
    before();
    Json::Value content;
    content["Steps"] = ++steps_;
    UpdateContent(content);
    UpdateSerialized(content);
    UpdateProgress(static_cast<float>(steps_) / 2);
    return steps_ == 2 ? TessarkPluginJobStepStatus_Success : TessarkPluginJobStepStatus_Continue;
  }

  void Stop(TessarkPluginJobStopReason reason) override
  {
    before();
    events_.push_back("stopped " + std::to_string(reason));
  }

  void Reset() override
  {
    before();
    steps_ = 0;
    ClearContent();
    ClearSerialized();
  }

  void (*before)() = [] {};

private:
  std::vector<std::string>& events_;
  int steps_ = 0;
};

class Jobs : public WrapperTest
{
protected:
  CountingJob* NewJob() { return new CountingJob(events_); }

  std::shared_ptr<const HostJob> HandOver(TessarkJob* job)
  {
    return engine_.Take(TessarkJob::Submit(job, 0)).job;
  }

  RestAnswer Post(const std::string& body)
  {
    return Handle([&](auto output, auto)
                  { TessarkJob::SubmitFromRestApiPost(output, ParseJson(body), NewJob()); });
  }

  // Waits for a job about which the host says these things in turn.
  Json::Value WaitFor(const std::vector<std::string>& statuses)
  {
    size_t next = 0;
    host_.SetHook(_TessarkPluginService_RestApiGet,
                  [&](const void* record)
                  {
                    network_.SetAnswer(static_cast<const _TessarkPluginRestApiGet*>(record)->uri,
                                       {{statuses.at(next++)}});
                  });
    Json::Value result;
    TessarkJob::SubmitAndWait(result, NewJob(), 0);
    return result;
  }

  std::vector<std::string> events_;
  NetworkServices network_{host_};
  JobServices engine_{host_, network_};
};

TEST_F(Jobs, AreDrivenFromCreationToFinalization)
{
  std::shared_ptr<const HostJob> job = HandOver(NewJob());
  EXPECT_EQ(job->GetType(), "Counting");
  EXPECT_EQ(job->GetProgress(), 0.0f);
  EXPECT_STREQ(job->GetContent(), "{}");
  EXPECT_EQ(job->GetSerialized(), nullptr);

  EXPECT_EQ(job->Step(), TessarkPluginJobStepStatus_Continue);
  EXPECT_EQ(job->GetProgress(), 0.5f);
  EXPECT_STREQ(job->GetContent(), R"({"Steps":1})");
  EXPECT_STREQ(job->GetSerialized(), R"({"Steps":1})");

  EXPECT_EQ(job->Stop(TessarkPluginJobStopReason_Canceled), TessarkPluginErrorCode_Success);
  EXPECT_EQ(job->Reset(), TessarkPluginErrorCode_Success);
  EXPECT_STREQ(job->GetContent(), "{}");
  EXPECT_EQ(job->GetSerialized(), nullptr);

  EXPECT_EQ(job->Step(), TessarkPluginJobStepStatus_Continue);
  EXPECT_EQ(job->Step(), TessarkPluginJobStepStatus_Success);
  EXPECT_EQ(job->GetProgress(), 1.0f);
  job.reset();
  EXPECT_THAT(events_, ElementsAre("stopped 4", "destroyed"));
}

TEST_F(Jobs, KeepTheirExceptionsFromTheHost)
{
  CountingJob* own = NewJob();
  const auto job = HandOver(own);
  for (const Mishap& mishap : MISHAPS)
  {
    own->before = mishap.raise;
    EXPECT_EQ(job->Step(), TessarkPluginJobStepStatus_Failure);
    EXPECT_EQ(job->Stop(TessarkPluginJobStopReason_Paused), mishap.code);
    EXPECT_EQ(job->Reset(), mishap.code);
  }
}

TEST_F(Jobs, RefuseBadUpdatesAndKeepTheirState)
{
  CountingJob* own = NewJob();
  const auto job = HandOver(own);
  job->Step();
  for (const float progress : {-0.1f, 1.5f, std::nanf("")})
  {
    EXPECT_RAISES(own->UpdateProgress(progress), ErrorCode_ParameterOutOfRange);
  }
  EXPECT_RAISES(own->UpdateContent(Json::arrayValue), ErrorCode_BadFileFormat);
  EXPECT_RAISES(own->UpdateSerialized(Json::nullValue), ErrorCode_BadFileFormat);

  EXPECT_EQ(job->GetProgress(), 0.5f);
  EXPECT_STREQ(job->GetContent(), R"({"Steps":1})");
  EXPECT_STREQ(job->GetSerialized(), R"({"Steps":1})");
}

TEST_F(Jobs, LendTextsThatOutliveTheirUpdates)
{
  const auto job = HandOver(NewJob());
  job->Step();
  const char* content = job->GetContent();
  const char* serialized = job->GetSerialized();
  job->Step();
  job->Reset();
  EXPECT_STREQ(content, R"({"Steps":1})");
  EXPECT_STREQ(serialized, R"({"Steps":1})");
}

TEST_F(Jobs, CanBeWatchedWhileTheyRun)
{
  const auto job = HandOver(NewJob());
  std::thread worker(
      [&job]
      {
        for (int i = 0; i < 200; i++)
        {
          job->Step();
          job->Reset();
        }
      });
  for (int i = 0; i < 200; i++)
  {
    const char* serialized = job->GetSerialized();
    EXPECT_TRUE(serialized == nullptr || serialized == std::string(R"({"Steps":1})"));
    EXPECT_THAT(std::string(job->GetContent()), testing::AnyOf("{}", R"({"Steps":1})"));
    EXPECT_THAT(job->GetProgress(), testing::AnyOf(0.0f, 0.5f));
  }
  worker.join();
}

TEST_F(Jobs, AreDestroyedOnceWhenTheirSubmissionFails)
{
  EXPECT_RAISES(TessarkJob::Submit(nullptr, 0), ErrorCode_NullPointer);
  for (const auto service : {_TessarkPluginService_CreateJob, _TessarkPluginService_SubmitJob})
  {
    for (const auto code : {TessarkPluginErrorCode_Timeout, TessarkPluginErrorCode_Success})
    {
      events_.clear();
      host_.FailService(service, code);
      EXPECT_RAISES(TessarkJob::Submit(NewJob(), 0), ErrorCode_Plugin);
      EXPECT_THAT(events_, ElementsAre("destroyed"));
    }
    host_.RestoreService(service);
  }
  EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "Plugin cannot submit job"));
}

TEST_F(Jobs, StayWithTheCallerWhenCreateFails)
{
  CountingJob job(events_);
  host_.FailService(_TessarkPluginService_CreateJob);
  EXPECT_RAISES(TessarkJob::Create(&job), ErrorCode_Plugin);
  EXPECT_THAT(events_, IsEmpty());
}

TEST_F(Jobs, AreAwaitedThroughEveryUnfinishedState)
{
  EXPECT_EQ(WaitFor({R"({"State": "Pending"})", R"({"State": "Paused"})", R"({"State": "Retry"})",
                     R"({"State": "Success"})"}),
            Json::Value(Json::objectValue));
}

TEST_F(Jobs, RaiseTheirFailureInWhoeverWaits)
{
  EXPECT_RAISES(WaitFor({R"({"State": "Failure", "ErrorCode": 15, "ErrorDescription": "Why"})"}),
                ErrorCode_BadFileFormat, "Why");

  const std::pair<const char*, ErrorCode> cases[] = {
      {R"({"State": "Failure", "ErrorCode": 16})", ErrorCode_Timeout},
      {R"({"State": "Failure"})", ErrorCode_InternalError},
      {R"({"State": "Failure", "ErrorCode": 0})", ErrorCode_InternalError},
      {R"({"State": "Failure", "ErrorCode": 4294967311})", ErrorCode_InternalError},
      {R"({"State": "Bored"})", ErrorCode_InternalError},
      {R"({"State": 1})", ErrorCode_InexistentItem},
      {"[]", ErrorCode_InexistentItem},
  };
  for (const auto& c : cases)
  {
    EXPECT_RAISES(WaitFor({c.first}), c.second) << c.first;
  }

  host_.FailService(_TessarkPluginService_RestApiGet, TessarkPluginErrorCode_UnknownResource);
  EXPECT_RAISES(WaitFor({"{}"}), ErrorCode_InexistentItem);
}

TEST_F(Jobs, PostedSynchronouslyAnswerTheirContent)
{
  for (const char* body : {"{}", R"({"Synchronous": false, "Asynchronous": false})"})
  {
    const RestAnswer answer = Post(body);
    EXPECT_EQ(answer.mimeType, "application/json");
    EXPECT_EQ(ParseJson(answer.body), ParseJson(R"({"Steps": 2})"));
  }
  EXPECT_EQ(engine_.Take("job-1").priority, 0);
}

TEST_F(Jobs, PostedAsynchronouslyAnswerTheirPathAndKeepTheirPriority)
{
  EXPECT_EQ(ParseJson(Post(R"({"Synchronous": false, "Priority": 7})").body),
            ParseJson(R"({"ID": "job-1", "Path": "/jobs/job-1"})"));
  EXPECT_EQ(engine_.Take("job-1").priority, 7);

  EXPECT_EQ(
      ParseJson(Post(R"({"Synchronous": true, "Asynchronous": true, "Priority": -3})").body)["ID"],
      "job-2");
  EXPECT_EQ(engine_.Take("job-2").priority, -3);
}

TEST_F(Jobs, PostedWithABadOptionAreDestroyed)
{
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "Expected a JSON object in the body"},
      {R"({"Synchronous": "yes"})", "Option \"Synchronous\" must be Boolean"},
      {R"({"Asynchronous": null})", "Option \"Asynchronous\" must be Boolean"},
      {R"({"Priority": 1.0})", "Option \"Priority\" must be an integer"},
      {R"({"Priority": 2147483648})", "Option \"Priority\" must be an integer"},
  };
  for (const auto& [body, details] : cases)
  {
    events_.clear();
    const RestAnswer answer = Post(body);
    EXPECT_EQ(answer.code, TessarkPluginErrorCode_BadFileFormat);
    EXPECT_EQ(answer.errorDetails, details);
    EXPECT_THAT(events_, ElementsAre("destroyed"));
  }
}
}  // namespace
}  // namespace TessarkPlugins
