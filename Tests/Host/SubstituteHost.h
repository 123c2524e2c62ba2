#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/HostLog.h"
#include "Tests/Host/Ledger.h"
#include "Tests/Host/Picture.h"
#include "Tests/Host/RestServer.h"
#include "Tests/Host/ServiceTable.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessark::Testing
{
struct HostSettings
{
  std::string version = "mainline";
  std::string configuration = "{}";  // Handed to the plugin as it stands.
  uint32_t rowPadding = 0;           // What the pitch of an image has beyond its pixels, in bytes.
  bool keepLog = true;               // False for long runs, whose log would grow without end.
};

// No picture with the code Success: the plugin declined.
struct Decoded
{
  TessarkPluginErrorCode code;
  std::optional<Picture> picture;
};

// No file unless the code is Success.
struct Transcoded
{
  TessarkPluginErrorCode code;
  std::string dicom;
};

struct PluginProperty
{
  std::string plugin;
  std::string value;
};

struct Metric
{
  float value;
  TessarkPluginMetricsType type;
};

// The shared object of this build.
std::string GetBuiltPluginPath();

// Stands in for the Tessark server, and knows nothing of a plugin but the C interface. It either
// loads a shared object, or lends its context to code in the same program.
//
//   SubstituteHost host({"1.12.4", R"({"Gdcm": {"Throttling": 2}})"});
//   host.Load();
//   host.Initialize();
//   const Decoded decoded = host.Decode(dicom, 0);
//
// Thread-safe, except that loading, initializing, finalizing and unloading overlap no other call.
// Misuse by the test raises std::runtime_error; misuse by the plugin is told by GetProblems().
// NetworkServices, JobServices and ServeDicom() add the services that the plugin never invokes.
class SubstituteHost : private boost::noncopyable
{
public:
  explicit SubstituteHost(HostSettings settings = {});

  // Unloads the plugin.
  ~SubstituteHost();

  TessarkPluginContext* GetContext() { return &context_; }

  // The plugin's state is global: one host at a time may have a given file loaded.
  void Load(const std::string& path = GetBuiltPluginPath());
  int32_t Initialize();
  void Finalize();

  // Finalizes the plugin if that is still due. False if the shared object stays in the process.
  bool Unload();

  std::string GetPluginName() const;
  std::string GetPluginVersion() const;

  bool HasDecoder() const { return decoder_ != nullptr; }
  bool HasTranscoder() const { return transcoder_ != nullptr; }
  std::vector<RestRoute> GetRoutes() const { return rest_.GetRoutes(); }

  // The plugin reads `dicom` in place, and its answer is moved into the result, not copied.
  Decoded Decode(std::string_view dicom, uint32_t frameIndex = 0);
  Transcoded Transcode(std::string_view dicom, const std::vector<std::string>& allowedSyntaxes,
                       bool allowNewSopInstanceUid = true);

  RestAnswer CallRest(const RestRequest& request) { return rest_.Call(request); }

  std::vector<LogRecord> GetLog() const { return log_.GetRecords(); }
  std::vector<std::string> GetLogTexts(std::optional<HostLogLevel> level = std::nullopt) const
  {
    return log_.GetTexts(level);
  }
  void ClearLog() { log_.Clear(); }

  // In order: each name that a thread was given, and no value where one was cleared.
  std::vector<std::optional<std::string>> GetThreadNames() const { return log_.GetThreadNames(); }

  std::optional<PluginProperty> LookupProperty(_TessarkPluginProperty property) const;
  std::optional<Metric> LookupMetric(const std::string& name) const;

  // Failed calls count too.
  uint64_t CountCalls(_TessarkPluginService service) const { return services_.CountCalls(service); }

  // Each service that was invoked so far, in ascending order.
  std::vector<_TessarkPluginService> GetInvokedServices() const { return services_.GetInvoked(); }

  // From now on the service does nothing and answers `code`; with Success, it is a host that claims
  // success and gives no result. A service that frees something still frees it.
  void FailService(_TessarkPluginService service,
                   TessarkPluginErrorCode code = TessarkPluginErrorCode_InternalError)
  {
    services_.SetFailure(service, code);
  }
  void RestoreService(_TessarkPluginService service)
  {
    services_.SetFailure(service, std::nullopt);
  }

  // The hook gets the parameter record before the service runs or fails, on the invoking thread and
  // under no lock: it may block, call this host, or throw a Refusal to fail this one call. Each
  // call runs a copy of it. An empty hook removes the previous one.
  void SetHook(_TessarkPluginService service, ServiceTable::Handler hook)
  {
    services_.SetHook(service, std::move(hook));
  }

  // Empty when all is well. Else one line for each text, buffer or handle that the plugin still
  // holds, freed twice or wrote past (the padding of image rows included), and for each answer that
  // breaks a callback's contract. To be asked while no callback runs.
  std::vector<std::string> GetProblems() const { return ledger_.GetProblems(); }

  // For adding services.
  ServiceTable& GetServices() { return services_; }
  Ledger& GetLedger() { return ledger_; }

  // What the service ComputeMd5 answers.
  static std::string ComputeMd5(std::string_view bytes);

private:
  template <typename Function>
  Function* GetEntryPoint(const char* name) const;

  void ServePlugin();
  void ServeUtilities();

  const HostSettings settings_;
  TessarkPluginContext context_;
  Ledger ledger_;
  ServiceTable services_;
  HostLog log_;
  RestServer rest_;

  std::string libraryPath_;
  void* library_ = nullptr;
  bool mustFinalize_ = false;
  TessarkPluginDecodeImageCallback decoder_ = nullptr;
  TessarkPluginTranscoderCallback transcoder_ = nullptr;

  mutable std::mutex mutex_;  // Guards properties_ and metrics_.
  std::map<_TessarkPluginProperty, PluginProperty> properties_;
  std::map<std::string, Metric> metrics_;
};
}  // namespace Tessark::Testing
