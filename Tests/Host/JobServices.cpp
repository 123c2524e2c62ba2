/*
 * Runs the plugin's jobs without a thread. A created job lives in the ledger; submitting it moves
 * it to jobs_ and sets a responder for its path, and each request there performs one step and
 * reports the outcome as JSON. Take() hands the job to the test, which may then drive it directly.
 */
#include "Tests/Host/JobServices.h"

#include "Tests/Host/ParseOrRefuse.h"

#include <json/value.h>

#include <utility>

namespace Tessark::Testing
{
namespace
{
// A step that ends the job is followed at once by Stop() with the matching reason. A null job is
// one that has already been destroyed.
CannedAnswer StepAndReport(const std::shared_ptr<const HostJob>& job)
{
  if (job == nullptr)
  {
    throw Refusal{TessarkPluginErrorCode_InexistentItem};
  }

  Json::Value status;
  switch (job->Step())
  {
    case TessarkPluginJobStepStatus_Continue:
      status["State"] = "Running";
      break;
    case TessarkPluginJobStepStatus_Success:
      job->Stop(TessarkPluginJobStopReason_Success);
      status["State"] = "Success";
      break;
    case TessarkPluginJobStepStatus_Failure:
      job->Stop(TessarkPluginJobStopReason_Failure);
      status["State"] = "Failure";
      status["ErrorCode"] = static_cast<int>(TessarkPluginErrorCode_Plugin);
      break;
  }
  // Read after the step, so the answer shows the content which that step produced.
  status["Content"] = ParseOrRefuse(job->GetContent());
  return {{status.toStyledString()}};
}
}  // namespace

JobServices::JobServices(SubstituteHost& host, NetworkServices& network) : network_(network)
{
  ServiceTable& services = host.GetServices();
  Ledger& ledger = host.GetLedger();

  services.Serve<_TessarkPluginCreateJob>(
      _TessarkPluginService_CreateJob, [&ledger](const auto& p)
      { *p.target = ledger.Add<TessarkPluginJob>("job", std::make_shared<HostJob>(p)); });
  services.Serve<_TessarkPluginFreeJob>(_TessarkPluginService_FreeJob,
                                        [&ledger](const auto& p) { ledger.Take<HostJob>(p.job); });
  // Taking the job out of the ledger ends the plugin's hold on it: it no longer counts as leaked,
  // and freeing the handle afterwards is noted as a problem.
  services.Serve<_TessarkPluginSubmitJob>(
      _TessarkPluginService_SubmitJob,
      [this, &ledger](const auto& p) {
        *p.resultId = ledger.NewText(Add({ledger.Take<HostJob>(p.job), p.priority}));
      });
}

SubmittedJob JobServices::Take(const std::string& id)
{
  // An unknown id makes at() throw std::out_of_range.
  const std::lock_guard lock(mutex_);
  SubmittedJob submitted = std::move(jobs_.at(id));
  jobs_.erase(id);
  return submitted;
}

std::string JobServices::Add(SubmittedJob submitted)
{
  const std::lock_guard lock(mutex_);
  const std::string id = "job-" + std::to_string(++count_);
  // The responder holds only a weak pointer; a shared one would keep the job from being finalized
  // after Take().
  network_.SetResponder("/jobs/" + id,
                        [job = std::weak_ptr(submitted.job)] { return StepAndReport(job.lock()); });
  jobs_[id] = std::move(submitted);
  return id;
}
}  // namespace Tessark::Testing
