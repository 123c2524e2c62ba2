/*
 * Loads a plugin's shared library and offers it a host made of the service table, the ledger and
 * the REST server. The plugin's calls enter through InvokeService and reach the handlers
 * registered in the constructor, some of which keep the callbacks that Decode and Transcode later
 * run. The order is Load, Initialize, use, Finalize, Unload; Unload finalizes by itself when that
 * is still due. Misuse by the test throws a runtime_error, while misbehaviour of the decoder or
 * transcoder goes to the ledger as a problem.
 */
#include "Tests/Host/SubstituteHost.h"

#include "Tests/Host/ImageServices.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/uuid/detail/md5.hpp>

#include <dlfcn.h>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace Tessark::Testing
{
namespace
{
TessarkPluginErrorCode InvokeService(TessarkPluginContext* context, _TessarkPluginService service,
                                     const void* parameters)
{
  // The constructor put the address of services_ into pluginsManager, so the cast gives back the
  // very type that was stored.
  return static_cast<ServiceTable*>(context->pluginsManager)->Invoke(service, parameters);
}

void Require(bool condition, const char* complaint)
{
  if (!condition)
  {
    throw std::runtime_error(complaint);
  }
}

// Returns a copy of the value, so callers can release their lock before using it.
template <typename Key, typename Value>
std::optional<Value> Lookup(const std::map<Key, Value>& values, const Key& key)
{
  const auto found = values.find(key);
  return found == values.end() ? std::nullopt : std::optional(found->second);
}
}  // namespace

// Every use names the function's type by hand. Nothing checks it against the library, so it must
// match the plugin's real signature.
template <typename Function>
Function* SubstituteHost::GetEntryPoint(const char* name) const
{
  Require(library_ != nullptr, "No plugin is loaded");
  void* symbol = dlsym(library_, name);
  Require(symbol != nullptr, "The plugin lacks an entry point");
  return reinterpret_cast<Function*>(symbol);
}

// context_ holds pointers to services_ and to the text of settings_.version, so both must stay in
// place while a plugin is loaded. settings_ must be declared before the members whose initializers
// read it.
SubstituteHost::SubstituteHost(HostSettings settings) :
  settings_(std::move(settings)),
  context_{&services_, settings_.version.c_str(), Ledger::Free, InvokeService},
  log_(services_, settings_.keepLog),
  rest_(services_, ledger_)
{
  ServePlugin();
  ServeUtilities();
  ServeImages(services_, ledger_, settings_.rowPadding);
}

SubstituteHost::~SubstituteHost()
{
  Unload();
}

void SubstituteHost::Load(const std::string& path)
{
  Require(library_ == nullptr, "A plugin is already loaded");
  // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a test, and RTLD_LOCAL
  // keeps the plugin's symbols from serving libraries loaded later.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr)
  {
    throw std::runtime_error(dlerror());
  }
  // Set only after success. Unload needs it to ask whether the library is really gone.
  libraryPath_ = path;
}

int32_t SubstituteHost::Initialize()
{
  const int32_t result =
      GetEntryPoint<int32_t(TessarkPluginContext*)>("TessarkPluginInitialize")(&context_);
  // Stays true once an initialization has succeeded: results of 0 and then -1 still leave a
  // Finalize due.
  mustFinalize_ = mustFinalize_ || result == 0;
  return result;
}

void SubstituteHost::Finalize()
{
  // Cleared before the call, so that a missing entry point, which throws, is not tried again by
  // the next Unload.
  mustFinalize_ = false;
  GetEntryPoint<void()>("TessarkPluginFinalize")();
}

bool SubstituteHost::Unload()
{
  if (library_ == nullptr)
  {
    return true;
  }
  if (mustFinalize_)
  {
    Finalize();
  }

  // The callbacks and routes point into the library's code, so they are dropped before it is
  // closed. Finalize comes earlier still, as it needs that code.
  decoder_ = nullptr;
  transcoder_ = nullptr;
  rest_.ClearRoutes();
  dlclose(std::exchange(library_, nullptr));

  // RTLD_NOLOAD loads nothing: it gives a handle only if the library is still in memory. That
  // handle counts as a reference, so it is closed again. The result is true when the library is
  // gone.
  void* remains = dlopen(libraryPath_.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (remains != nullptr)
  {
    dlclose(remains);
  }
  return remains == nullptr;
}

std::string SubstituteHost::GetPluginName() const
{
  return GetEntryPoint<const char*()>("TessarkPluginGetName")();
}

std::string SubstituteHost::GetPluginVersion() const
{
  return GetEntryPoint<const char*()>("TessarkPluginGetVersion")();
}

Decoded SubstituteHost::Decode(std::string_view dicom, uint32_t frameIndex)
{
  Require(HasDecoder(), "No decoder is registered");
  // The callback takes a 32-bit size. Without this check, a text of 2^32 + 10 bytes would be
  // passed as 10 bytes.
  Require(dicom.size() <= UINT32_MAX, "Too large for the decode callback");

  // Not null, to notice a callback that leaves its target alone.
  auto* const unset = reinterpret_cast<TessarkPluginImage*>(this);
  TessarkPluginImage* image = unset;
  Decoded decoded{decoder_(&image, dicom.data(), static_cast<uint32_t>(dicom.size()), frameIndex),
                  std::nullopt};

  // Two outcomes are problems: a target that was never written, and an image that comes with an
  // error code. A null image is accepted with any code and leaves the picture absent.
  if (image == unset || (image != nullptr && decoded.code != TessarkPluginErrorCode_Success))
  {
    ledger_.AddProblem("The decoder gave neither an image with success nor a null image");
  }
  else if (image != nullptr)
  {
    try
    {
      // Takes the image out of the ledger, so the plugin must have made it through the host. A
      // refusal replaces the decoder's success code.
      decoded.picture = TakeImage(ledger_, image);
    }
    catch (const Refusal& refusal)
    {
      decoded.code = refusal.code;
    }
  }
  return decoded;
}

Transcoded SubstituteHost::Transcode(std::string_view dicom,
                                     const std::vector<std::string>& allowedSyntaxes,
                                     bool allowNewSopInstanceUid)
{
  Require(HasTranscoder(), "No transcoder is registered");
  std::vector<const char*> syntaxes;
  for (const std::string& syntax : allowedSyntaxes)
  {
    syntaxes.push_back(syntax.c_str());
  }

  // Zeroed, so a transcoder that leaves it alone reports a size of 0.
  TessarkPluginMemoryBuffer answer{};
  Transcoded transcoded{transcoder_(&answer, dicom.data(), dicom.size(), syntaxes.data(),
                                    static_cast<uint32_t>(syntaxes.size()), allowNewSopInstanceUid),
                        {}};

  if (transcoded.code == TessarkPluginErrorCode_Success)
  {
    try
    {
      transcoded.dicom = ledger_.TakeMemory(answer.data);
    }
    catch (const Refusal& refusal)
    {
      transcoded.code = refusal.code;
    }
  }
  // After success the stated size must equal that of the memory taken: a size of 100 for a block
  // of 120 is a problem. After a failure or a refusal transcoded.dicom is empty, so only a size of
  // 0 passes.
  if (answer.size != transcoded.dicom.size())
  {
    ledger_.AddProblem("The transcoder gave neither a whole buffer with success nor nothing");
  }
  return transcoded;
}

std::optional<PluginProperty> SubstituteHost::LookupProperty(_TessarkPluginProperty property) const
{
  const std::lock_guard lock(mutex_);
  return Lookup(properties_, property);
}

std::optional<Metric> SubstituteHost::LookupMetric(const std::string& name) const
{
  const std::lock_guard lock(mutex_);
  return Lookup(metrics_, name);
}

std::string SubstituteHost::ComputeMd5(std::string_view bytes)
{
  boost::uuids::detail::md5 md5;
  boost::uuids::detail::md5::digest_type digest;
  // An empty view may hold a null pointer, so an empty text takes its place.
  md5.process_bytes(bytes.empty() ? "" : bytes.data(), bytes.size());
  md5.get_digest(digest);

  // The digest is four words or sixteen bytes, depending on the version of Boost.
  std::ostringstream text;
  // The width follows the size of the piece: 8 digits for each of four words or 2 for each of
  // sixteen bytes, 32 in all. The fill keeps leading zeros, as in "0a", and the conversion makes a
  // byte print as a number and not as a character.
  for (const auto piece : digest)
  {
    text << std::hex << std::setfill('0') << std::setw(2 * sizeof(piece)) << uint32_t{piece};
  }
  return text.str();
}

void SubstituteHost::ServePlugin()
{
  services_.Serve<_TessarkPluginRetrieveDynamicString>(
      _TessarkPluginService_GetConfiguration,
      [this](const auto& p) { *p.result = ledger_.NewText(settings_.configuration); });
  services_.Serve<_TessarkPluginSetPluginProperty>(_TessarkPluginService_SetPluginProperty,
                                                   [this](const auto& p)
                                                   {
                                                     // The table runs handlers without its own lock, so
                                                     // this map needs one. A property set twice keeps the
                                                     // last value.
                                                     const std::lock_guard lock(mutex_);
                                                     properties_[p.property] = {p.plugin, p.value};
                                                   });
  // The last registration wins, and Unload forgets it.
  services_.Serve<_TessarkPluginDecodeImageCallback>(
      _TessarkPluginService_RegisterDecodeImageCallback,
      [this](const auto& p) { decoder_ = p.callback; });
  services_.Serve<_TessarkPluginTranscoderCallback>(
      _TessarkPluginService_RegisterTranscoderCallback,
      [this](const auto& p) { transcoder_ = p.callback; });
}

void SubstituteHost::ServeUtilities()
{
  services_.Serve<_TessarkPluginCreateMemoryBuffer>(
      _TessarkPluginService_CreateMemoryBuffer,
      [this](const auto& p) { *p.target = ledger_.NewUnwrittenBuffer(p.size); });
  services_.Serve<_TessarkPluginComputeHash>(
      _TessarkPluginService_ComputeMd5,
      [this](const auto& p) { *p.result = ledger_.NewText(ComputeMd5(ViewOf(p.buffer, p.size))); });
  services_.Serve<_TessarkPluginSetMetricsValue>(_TessarkPluginService_SetMetricsValue,
                                                 [this](const auto& p)
                                                 {
                                                   const std::lock_guard lock(mutex_);
                                                   metrics_[p.name] = {p.value, p.type};
                                                 });
  // The results are literals, so they bypass the ledger and are not freed. Only the ending counts,
  // and its case matters: "a.dcm" is recognised, "a.DCM" gives null.
  services_.Serve<_TessarkPluginRetrieveStaticString>(
      _TessarkPluginService_AutodetectMimeType, [](const auto& p)
      { *p.result = boost::ends_with(p.argument, ".dcm") ? "application/dicom" : nullptr; });
}
}  // namespace Tessark::Testing
