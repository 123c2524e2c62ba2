// The members of TessarkJob that hand a job to the host and follow it.

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/RestAnswers.h"
#include "Plugins/Wrapper/RestApiCalls.h"
#include "Plugins/Wrapper/TessarkJob.h"
#include "Plugins/Wrapper/TessarkString.h"

#include <chrono>
#include <memory>
#include <thread>

namespace TessarkPlugins
{
namespace
{
constexpr std::chrono::milliseconds POLLING_PERIOD(100);

std::string GetJobPath(const std::string& id)
{
  return "/jobs/" + id;
}

bool IsSignedInteger(const Json::Value& value)
{
  return value.type() == Json::intValue && value.isInt();
}

bool IsUnfinished(const std::string& state)
{
  return state == "Running" || state == "Pending" || state == "Paused" || state == "Retry";
}

// The result is an object whose "State" is a text.
Json::Value WaitUntilFinished(const std::string& id)
{
  for (;;)
  {
    std::this_thread::sleep_for(POLLING_PERIOD);

    Json::Value status;
    if (!RestApiGet(status, GetJobPath(id), false) || !status.isObject() ||
        !status["State"].isString())
    {
      Raise(Tessark::ErrorCode_InexistentItem);
    }
    if (!IsUnfinished(status["State"].asString()))
    {
      return status;
    }
  }
}

[[noreturn]] void RaiseFailure(const Json::Value& status)
{
  // An exception with the code Success would leave the REST guard as a success.
  if (!IsSignedInteger(status["ErrorCode"]) ||
      status["ErrorCode"].asInt() == Tessark::ErrorCode_Success)
  {
    Raise(Tessark::ErrorCode_InternalError);
  }

  const auto code = static_cast<Tessark::ErrorCode>(status["ErrorCode"].asInt());
  if (status["ErrorDescription"].isString())
  {
    throw Tessark::TessarkException(code, status["ErrorDescription"].asString());
  }
  Raise(code);
}

void RequireOption(bool condition, const std::string& name, const char* expected)
{
  if (!condition)
  {
    throw Tessark::TessarkException(Tessark::ErrorCode_BadFileFormat,
                                    "Option \"" + name + "\" must be " + expected);
  }
}

bool GetBooleanOption(const Json::Value& body, const char* name, bool defaultValue)
{
  const Json::Value value = body.get(name, defaultValue);
  RequireOption(value.isBool(), name, "Boolean");
  return value.asBool();
}

int GetIntegerOption(const Json::Value& body, const char* name, int defaultValue)
{
  const Json::Value value = body.get(name, defaultValue);
  RequireOption(IsSignedInteger(value), name, "an integer");
  return value.asInt();
}
}  // namespace

std::string TessarkJob::Submit(TessarkJob* job, int priority)
{
  std::unique_ptr<TessarkJob> owned(job);
  TessarkPluginJob* handle = Create(job);
  owned.release();  // The host destroys the job from here on, even when the handle is freed.

  const TessarkString id(QueryService(_TessarkPluginService_SubmitJob, {nullptr, handle, priority},
                                      &_TessarkPluginSubmitJob::resultId));
  if (id.GetContent() == nullptr)
  {
    LogError("Plugin cannot submit job");
    const _TessarkPluginFreeJob record{handle};
    InvokeService(_TessarkPluginService_FreeJob, &record);
    Raise(Tessark::ErrorCode_Plugin);
  }
  return id.GetContent();
}

void TessarkJob::SubmitAndWait(Json::Value& result, TessarkJob* job, int priority)
{
  const Json::Value status = WaitUntilFinished(Submit(job, priority));
  if (status["State"] == "Failure")
  {
    RaiseFailure(status);
  }
  if (status["State"] != "Success")
  {
    Raise(Tessark::ErrorCode_InternalError);
  }
  result = status.get("Content", Json::objectValue);
}

void TessarkJob::SubmitFromRestApiPost(TessarkPluginRestOutput* output, const Json::Value& body,
                                       TessarkJob* job)
{
  std::unique_ptr<TessarkJob> owned(job);
  if (!body.isObject())
  {
    throw Tessark::TessarkException(Tessark::ErrorCode_BadFileFormat,
                                    "Expected a JSON object in the body");
  }

  const bool synchronous = GetBooleanOption(body, "Synchronous", true);
  const bool asynchronous = GetBooleanOption(body, "Asynchronous", !synchronous);
  const int priority = GetIntegerOption(body, "Priority", 0);

  Json::Value answer;
  if (asynchronous)
  {
    const std::string id = Submit(owned.release(), priority);
    answer["ID"] = id;
    answer["Path"] = GetJobPath(id);
  }
  else
  {
    SubmitAndWait(answer, owned.release(), priority);
  }
  AnswerString(answer.toStyledString(), "application/json", output);
}
}  // namespace TessarkPlugins
