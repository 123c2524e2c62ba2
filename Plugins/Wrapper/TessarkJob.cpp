#include "Plugins/Wrapper/TessarkJob.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"

#include <cassert>
#include <memory>
#include <utility>

namespace TessarkPlugins
{
namespace
{
TessarkJob& Unwrap(void* job)
{
  assert(job != nullptr);
  return *static_cast<TessarkJob*>(job);
}

std::string WriteObject(const Json::Value& value)
{
  if (!value.isObject())
  {
    Raise(Tessark::ErrorCode_BadFileFormat);
  }
  std::string text;
  WriteFastJson(text, value);
  return text;
}

const char* Lend(std::string& lent, const std::string& current)
{
  // Another thread of the host may still be reading: leave the text alone where that is possible.
  if (lent != current)
  {
    lent = current;
  }
  return lent.c_str();
}
}  // namespace

TessarkPluginJob* TessarkJob::Create(TessarkJob* job)
{
  if (job == nullptr)
  {
    Raise(Tessark::ErrorCode_NullPointer);
  }

  _TessarkPluginCreateJob record{};
  record.job = job;
  record.finalize = CallbackFinalize;
  record.type = job->jobType_.c_str();
  record.getProgress = CallbackGetProgress;
  record.getContent = CallbackGetContent;
  record.getSerialized = CallbackGetSerialized;
  record.step = CallbackStep;
  record.stop = CallbackStop;
  record.reset = CallbackReset;
  TessarkPluginJob* handle =
      QueryService(_TessarkPluginService_CreateJob, record, &_TessarkPluginCreateJob::target);
  if (handle == nullptr)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }
  return handle;
}

void TessarkJob::UpdateContent(const Json::Value& content)
{
  std::string text = WriteObject(content);
  const std::lock_guard lock(contentMutex_);
  content_ = std::move(text);
}

void TessarkJob::ClearContent()
{
  UpdateContent(Json::objectValue);
}

void TessarkJob::UpdateSerialized(const Json::Value& serialized)
{
  std::string text = WriteObject(serialized);
  const std::lock_guard lock(contentMutex_);
  serialized_ = std::move(text);
  hasSerialized_ = true;
}

void TessarkJob::ClearSerialized()
{
  const std::lock_guard lock(contentMutex_);
  serialized_.clear();
  hasSerialized_ = false;
}

void TessarkJob::UpdateProgress(float progress)
{
  // Written so that NaN fails it.
  if (!(progress >= 0 && progress <= 1))
  {
    Raise(Tessark::ErrorCode_ParameterOutOfRange);
  }
  progress_ = progress;
}

void TessarkJob::CallbackFinalize(void* job)
{
  const std::unique_ptr<TessarkJob> owned(static_cast<TessarkJob*>(job));
}

float TessarkJob::CallbackGetProgress(void* job)
{
  return Unwrap(job).progress_;
}

TessarkPluginJobStepStatus TessarkJob::CallbackStep(void* job)
{
  TessarkPluginJobStepStatus status = TessarkPluginJobStepStatus_Failure;
  RunGuarded([&] { status = Unwrap(job).Step(); });
  return status;
}

TessarkPluginErrorCode TessarkJob::CallbackStop(void* job, TessarkPluginJobStopReason reason)
{
  return RunGuarded([=] { Unwrap(job).Stop(reason); });
}

TessarkPluginErrorCode TessarkJob::CallbackReset(void* job)
{
  return RunGuarded([=] { Unwrap(job).Reset(); });
}

const char* TessarkJob::CallbackGetContent(void* job)
{
  TessarkJob& that = Unwrap(job);
  const char* text = nullptr;
  RunGuarded(
      [&]
      {
        const std::lock_guard lock(that.contentMutex_);
        text = Lend(that.lentContent_, that.content_);
      });
  return text;
}

const char* TessarkJob::CallbackGetSerialized(void* job)
{
  TessarkJob& that = Unwrap(job);
  const char* text = nullptr;
  RunGuarded(
      [&]
      {
        const std::lock_guard lock(that.contentMutex_);
        text = that.hasSerialized_ ? Lend(that.lentSerialized_, that.serialized_) : nullptr;
      });
  return text;
}
}  // namespace TessarkPlugins
