#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/NetworkServices.h"
#include "Tests/Host/SubstituteHost.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Tessark::Testing
{
// A job as the host holds it: each method calls the plugin's callback, and destruction finalizes
// it.
class HostJob : private boost::noncopyable
{
public:
  explicit HostJob(const _TessarkPluginCreateJob& record) : record_(record), type_(record.type) {}
  ~HostJob() { record_.finalize(record_.job); }

  const std::string& GetType() const { return type_; }
  float GetProgress() const { return record_.getProgress(record_.job); }
  const char* GetContent() const { return record_.getContent(record_.job); }
  const char* GetSerialized() const { return record_.getSerialized(record_.job); }
  TessarkPluginJobStepStatus Step() const { return record_.step(record_.job); }
  TessarkPluginErrorCode Stop(TessarkPluginJobStopReason reason) const
  {
    return record_.stop(record_.job, reason);
  }
  TessarkPluginErrorCode Reset() const { return record_.reset(record_.job); }

private:
  const _TessarkPluginCreateJob record_;
  const std::string type_;
};

struct SubmittedJob
{
  std::shared_ptr<const HostJob> job;
  int32_t priority;
};

// Adds a job engine to a host. It names its jobs "job-1", "job-2"... and has no thread: a job moves
// when the test drives it, and by one step whenever the REST API is asked for "/jobs/<id>".
// Thread-safe. Must outlive every invocation of its services and routes.
class JobServices : private boost::noncopyable
{
public:
  JobServices(SubstituteHost& host, NetworkServices& network);

  // The engine forgets the job, which is finalized with the last copy of the result.
  SubmittedJob Take(const std::string& id);

private:
  std::string Add(SubmittedJob submitted);

  NetworkServices& network_;
  std::mutex mutex_;  // Guards jobs_ and count_.
  std::map<std::string, SubmittedJob> jobs_;
  unsigned int count_ = 0;
};
}  // namespace Tessark::Testing
