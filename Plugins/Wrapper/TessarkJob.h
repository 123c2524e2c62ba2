#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <atomic>
#include <mutex>
#include <string>

namespace TessarkPlugins
{
// A job for the host's job engine. The host calls Step(), Stop() and Reset() on its own threads,
// and reads the content, the serialized form and the progress at any time.
class TessarkJob : private boost::noncopyable
{
public:
  virtual ~TessarkJob() = default;

  // An exception counts as Failure.
  virtual TessarkPluginJobStepStatus Step() = 0;

  // An exception reaches the host as an error code.
  virtual void Stop(TessarkPluginJobStopReason reason) = 0;
  virtual void Reset() = 0;

  // On success the host owns the job. When the host fails, raises Plugin and leaves the job with
  // the caller. Here and below, a null job raises NullPointer.
  static TessarkPluginJob* Create(TessarkJob* job);

  // Takes ownership, even when it raises. Returns the job's identifier, or raises Plugin.
  static std::string Submit(TessarkJob* job, int priority);

  // Submit(), then waits without limit for the job's final content. Raises the error with which the
  // job fails, or InexistentItem when the host no longer knows it.
  static void SubmitAndWait(Json::Value& result, TessarkJob* job, int priority);

  // The body of a handler for POST. Takes ownership, even when it raises. `body` is an object with
  // the options "Synchronous" (the default), "Asynchronous" (which prevails) and "Priority";
  // anything else raises BadFileFormat. Answers the final content, or at once the job's "ID" and
  // "Path".
  static void SubmitFromRestApiPost(TessarkPluginRestOutput* output, const Json::Value& body,
                                    TessarkJob* job);

protected:
  explicit TessarkJob(const std::string& jobType) : jobType_(jobType) {}

  // All of these are thread-safe. A value that is not an object raises BadFileFormat.
  void UpdateContent(const Json::Value& content);
  void ClearContent();
  void UpdateSerialized(const Json::Value& serialized);
  void ClearSerialized();

  // Raises ParameterOutOfRange for anything but a number from 0 to 1.
  void UpdateProgress(float progress);

private:
  static void CallbackFinalize(void* job);
  static float CallbackGetProgress(void* job);
  static TessarkPluginJobStepStatus CallbackStep(void* job);
  static TessarkPluginErrorCode CallbackStop(void* job, TessarkPluginJobStopReason reason);
  static TessarkPluginErrorCode CallbackReset(void* job);

  // The text stays valid until the same callback is next called. Null when there is none.
  static const char* CallbackGetContent(void* job);
  static const char* CallbackGetSerialized(void* job);

  const std::string jobType_;

  std::mutex contentMutex_;  // Guards everything from content_ to lentSerialized_.
  std::string content_ = "{}";
  bool hasSerialized_ = false;
  std::string serialized_;

  // What the host reads, after the callback has released the mutex.
  std::string lentContent_;
  std::string lentSerialized_;

  std::atomic<float> progress_ = 0;
};
}  // namespace TessarkPlugins
