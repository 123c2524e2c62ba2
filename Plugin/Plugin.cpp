/*
 * Connects GDCM to the Tessark host: it reads the plugin's options once at start-up, then
 * registers one callback that decodes frames, one that transcodes whole instances and one that
 * reports the settings over REST. Both image callbacks wait for a turn on one shared semaphore, if
 * throttling is on, and test transfer syntaxes against one shared set. The decoder then goes
 * through the cache, the transcoder through TranscodeWithGdcm(). Exceptions are turned into log
 * records and error codes before control returns to the host. The callbacks read the settings
 * without a lock, so the settings must be complete before RegisterCallbacks() runs and must not
 * change afterwards.
 */
#include "Plugin/Check/Syntax.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/GdcmDecoderCache.h"
#include "Plugin/GdcmTranscoder.h"
#include "Plugins/TessarkPluginCppWrapper.h"
#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/DicomTransferSyntax.h"
#include "Sources/Logging.h"
#include "Sources/MultiThreading/Semaphore.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/Toolbox.h"

#include <gdcmVersion.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <stdexcept>

using namespace Tessark;
using namespace TessarkPlugins;

namespace
{
constexpr const char* PLUGIN_NAME = "gdcm";
constexpr const char* KEY_GDCM = "Gdcm";
constexpr const char* KEY_ENABLE_GDCM = "Enable";
constexpr const char* KEY_RESTRICT_TRANSFER_SYNTAXES = "RestrictTransferSyntaxes";
constexpr const char* KEY_THROTTLING = "Throttling";

GdcmDecoderCache cache_;

// Not locked: start-up writes them before it registers any callback.
bool restrictTransferSyntaxes_ = false;
// Compared as exact strings, and consulted only while `restrictTransferSyntaxes_` is true. An
// empty set therefore goes with no restriction, not with a ban on everything.
std::set<std::string> enabledTransferSyntaxes_;
bool hasThrottling_ = false;
// Must be set whenever `hasThrottling_` is true, or Throttle() raises an error. Decoding and
// transcoding draw on the same count.
std::unique_ptr<Semaphore> throttlingSemaphore_;

// Waits for a turn to work with GDCM, which lasts as long as the result.
std::optional<Semaphore::Locker> Throttle()
{
  if (!hasThrottling_)
  {
    return std::nullopt;
  }
  if (throttlingSemaphore_ == nullptr)
  {
    throw TessarkException(ErrorCode_InternalError);
  }
  return std::make_optional<Semaphore::Locker>(*throttlingSemaphore_, 1);
}

// Answers false, with `transferSyntax` left as it was, if the meta information cannot be parsed or
// does not name a syntax. Surrounding spaces are stripped because the set of enabled syntaxes is
// searched for an exact match.
bool ExtractTransferSyntax(std::string& transferSyntax, const void* dicom, size_t size)
{
  DicomMap meta;
  std::string uid;
  if (!DicomMap::ParseDicomMetaInformation(meta, dicom, size) ||
      !meta.LookupStringValue(uid, DICOM_TAG_TRANSFER_SYNTAX_UID, false))
  {
    return false;
  }
  transferSyntax = Toolbox::StripSpaces(uid);
  return true;
}

bool IsTransferSyntaxEnabled(const std::string& transferSyntax)
{
  return !restrictTransferSyntaxes_ || enabledTransferSyntaxes_.count(transferSyntax) != 0;
}

// Decides for the decoder, and leans towards decoding: only a syntax that was read and is missing
// from the set turns an instance away. An instance whose syntax cannot be read is still tried.
bool IsTransferSyntaxEnabled(const void* dicom, uint32_t size)
{
  char sizeText[16];
  // The factor is 1/1048576, so 1572864 bytes give "1.5MB". The largest 32-bit size gives
  // "4096.0MB", which fits the 16 characters with its terminator.
  std::snprintf(sizeText, sizeof(sizeText), "%0.1fMB", static_cast<float>(size) * 0x1p-20f);

  if (!restrictTransferSyntaxes_)
  {
    LOG(INFO) << "Decoding one DICOM instance of " << sizeText << " using GDCM";
    return true;
  }

  std::string uid;
  if (!ExtractTransferSyntax(uid, dicom, size))
  {
    LOG(INFO) << "Cannot extract the transfer syntax of this instance of " << sizeText
              << ", will use GDCM to decode it";
    return true;
  }
  if (!IsTransferSyntaxEnabled(uid))
  {
    LOG(INFO) << "Won't use GDCM to decode this instance of " << sizeText
              << ", as its transfer syntax " << uid << " is disabled";
    return false;
  }
  LOG(INFO) << "Using GDCM to decode this instance of " << sizeText << " with transfer syntax "
            << uid;
  return true;
}

// Runs the work of a callback, which answers whether it succeeded. A failure is logged, and nothing
// escapes, not even a failure to log.
template <typename Work, typename LogOtherFailure>
TessarkPluginErrorCode RunCallback(Work work, const char* failure, LogOtherFailure logOtherFailure)
{
  // Stays false when `work` throws, so an exception and a plain refusal give the host the same
  // error code. Only the log tells them apart.
  bool success = false;
  RunGuarded(
      [&]
      {
        try
        {
          success = work();
        }
        catch (const TessarkException& e)
        {
          LOG(INFO) << failure << e.What();
        }
        catch (const std::runtime_error& e)
        {
          LOG(INFO) << failure << e.what();
        }
        catch (...)
        {
          // Standard exceptions that are not runtime errors, such as std::bad_alloc, end here too,
          // so their own text is not logged. The caller chooses the log level for this case alone.
          logOtherFailure("Native exception while decoding image using GDCM");
        }
      });
  return success ? TessarkPluginErrorCode_Success : TessarkPluginErrorCode_Plugin;
}

// Declines by succeeding without an image.
TessarkPluginErrorCode DecodeImageCallback(TessarkPluginImage** target, const void* dicom,
                                           uint32_t size, uint32_t frameIndex)
{
  *target = nullptr;
  const auto decode = [&]
  {
    // Held until the lambda ends, so the turn covers the test of the syntax, the decoding and the
    // release of the image to the host.
    const auto turn = Throttle();
    if (IsTransferSyntaxEnabled(dicom, size))
    {
      *target = cache_.Decode(dicom, size, frameIndex)->Release();
    }
    return true;
  };
  return RunCallback(
      decode, "Cannot decode image using GDCM: ", [](const char* text) { LOG(WARNING) << text; });
}

// Declines by failing without a record.
TessarkPluginErrorCode TranscoderCallback(TessarkPluginMemoryBuffer* transcoded, const void* buffer,
                                          uint64_t size, const char* const* allowedSyntaxes,
                                          uint32_t countSyntaxes, uint8_t allowNewSopInstanceUid)
{
  const auto transcode = [&]
  {
    std::string source;
    // The result is ignored on purpose: when the source's syntax cannot be read, one of the
    // allowed syntaxes may still enable the work.
    ExtractTransferSyntax(source, buffer, size);
    const std::vector<std::string> allowed(allowedSyntaxes, allowedSyntaxes + countSyntaxes);
    // One enabled syntax on either side is enough. With only 1.2.840.10008.1.2.4.90 enabled, a
    // source in it may become 1.2.840.10008.1.2.1, and the reverse passes as well, but
    // 1.2.840.10008.1.2.1 to 1.2.840.10008.1.2.4.70 is declined. The test does not narrow the
    // list: TranscodeWithGdcm() gets all the allowed syntaxes and may settle on one that is not in
    // the set.
    const auto isEnabled = [&](const std::string& target)
    { return IsTransferSyntaxEnabled(source) || IsTransferSyntaxEnabled(target); };
    // Also true for an empty list of allowed syntaxes, which is thus declined even without a
    // restriction.
    if (std::none_of(allowed.begin(), allowed.end(), isEnabled))
    {
      return false;
    }

    // Taken after the test, so that a declined request does not wait for a turn.
    const auto turn = Throttle();
    // Filled locally and released only at the end, so an exception on the way leaves the host's
    // buffer untouched.
    MemoryBuffer answer;
    TranscodeWithGdcm(answer, {static_cast<const char*>(buffer), size}, allowed,
                      allowNewSopInstanceUid != 0);
    *transcoded = answer.Release();
    return true;
  };
  return RunCallback(transcode, "Cannot transcode image using GDCM: ",
                     [](const char* text) { LOG(INFO) << text; });
}

// Reports the settings in force rather than the configuration as written: after start-up with the
// option missing from the section, the four default syntaxes are listed here.
void GetPluginConfiguration(TessarkPluginRestOutput* output, const char* /* url */,
                            const TessarkPluginHttpRequest* request)
{
  if (request->method != TessarkPluginHttpMethod_Get)
  {
    AnswerMethodNotAllowed(output, "GET");
    return;
  }

  Json::Value answer(Json::objectValue);
  answer[KEY_RESTRICT_TRANSFER_SYNTAXES] = restrictTransferSyntaxes_;
  SerializationToolbox::WriteSetOfStrings(answer, enabledTransferSyntaxes_,
                                          "EnabledTransferSyntaxes");
  AnswerString(answer.toStyledString(), "application/json", output);
}

// Kept all the same, since stored configurations may hold such entries, but a typo would otherwise
// leave the plugin idle without a word. A syntax that the plugin does not take still has it
// transcode into the others that the host allows beside it.
void WarnOfUselessSyntax(const std::string& option, const std::string& uid)
{
  if (LookupSyntax(uid) != nullptr)
  {
    return;
  }
  // GDCM's lookup forgives blanks around a UID, which the comparisons with the set do not.
  DicomTransferSyntax known;
  if (LookupTransferSyntax(known, uid) || (Toolbox::StripSpaces(uid) == uid && IsKnownToGdcm(uid)))
  {
    LOG(WARNING) << option << " holds " << uid
                 << ", a transfer syntax that this plugin neither decodes nor writes";
  }
  else
  {
    // Quoted, unlike the message above, so that stray blanks in the entry show up in the log.
    LOG(WARNING) << option << " holds \"" << uid
                 << "\", which is no transfer syntax: it enables nothing";
  }
}

// Tells a missing option from an empty one: the first falls back to the four defaults, the second
// lifts the restriction.
void ConfigureTransferSyntaxes(const TessarkConfiguration& section)
{
  const std::string option = std::string(KEY_GDCM) + "." + KEY_RESTRICT_TRANSFER_SYNTAXES;
  if (!section.LookupSetOfStrings(enabledTransferSyntaxes_, KEY_RESTRICT_TRANSFER_SYNTAXES, false))
  {
    LOG(WARNING) << option
                 << " configuration is not set, using default configuration. Tessark will use "
                    "GDCM to transcode only J2K transfer syntaxes:";
    enabledTransferSyntaxes_ = {"1.2.840.10008.1.2.4.90", "1.2.840.10008.1.2.4.91",
                                "1.2.840.10008.1.2.4.92", "1.2.840.10008.1.2.4.93"};
  }
  else if (enabledTransferSyntaxes_.empty())
  {
    LOG(WARNING) << option
                 << " configuration is set but empty, Tessark will use GDCM to transcode ALL "
                    "transfer syntaxes.";
  }
  else
  {
    LOG(WARNING) << option
                 << " configuration is set and not empty, Tessark will use GDCM to transcode SOME "
                    "transfer syntaxes:";
  }

  // Computed after the defaults are filled in. A missing option gives four entries and true, an
  // empty list gives false, and a list of one gives true.
  restrictTransferSyntaxes_ = !enabledTransferSyntaxes_.empty();
  for (const std::string& uid : enabledTransferSyntaxes_)
  {
    LOG(WARNING) << "Tessark will use GDCM to decode transfer syntax: " << uid;
    WarnOfUselessSyntax(option, uid);
  }
}

// Answers false only for an explicit zero, which makes Initialize() fail. A missing option is fine
// and leaves throttling off.
bool ConfigureThrottling(const TessarkConfiguration& section)
{
  unsigned int throttling = 0;
  if (!section.LookupUnsignedIntegerValue(throttling, KEY_THROTTLING))
  {
    return true;
  }
  if (throttling == 0)
  {
    LOG(ERROR) << "Bad value for option \"" << KEY_THROTTLING
               << "\": Must be a strictly positive integer";
    return false;
  }

  LOG(WARNING) << "Throttling GDCM to " << throttling << " concurrent thread(s)";
  hasThrottling_ = true;
  // Throttle() takes one unit per callback, so a value of 4 lets four callbacks work with GDCM at
  // once while a fifth waits.
  throttlingSemaphore_ = std::make_unique<Semaphore>(throttling);
  return true;
}

// Must come last in the start-up, since the host may call back as soon as a function is
// registered. A host too old for transcoding still gets the decoder and the REST route.
void RegisterCallbacks()
{
  const _TessarkPluginDecodeImageCallback decoder{DecodeImageCallback};
  InvokeService(_TessarkPluginService_RegisterDecodeImageCallback, &decoder);

  if (CheckMinimalTessarkVersion(1, 7, 0))
  {
    const _TessarkPluginTranscoderCallback transcoder{TranscoderCallback};
    InvokeService(_TessarkPluginService_RegisterTranscoderCallback, &transcoder);
  }
  else
  {
    LOG(WARNING) << "Your version of Tessark (" << GetGlobalContext()->tessarkVersion
                 << ") must be above 1.7.0 to benefit from transcoding";
  }

  RegisterRestCallback<GetPluginConfiguration>("/plugins/gdcm/config", true);
}

bool Initialize(TessarkPluginContext* context)
{
  // The context and the logging come first, because the version checks, the messages and the
  // registrations below rely on them.
  SetGlobalContext(context);
  Logging::InitializePluginContext(context, PLUGIN_NAME);
  LOG(INFO) << "Initializing the decoder/transcoder of medical images using GDCM";

  if (!CheckMinimalTessarkVersion(0, 9, 5))
  {
    LOG(ERROR) << "Your version of Tessark (" << context->tessarkVersion
               << ") must be above 0.9.5 to run this plugin";
    return false;
  }
  SetDescription(PLUGIN_NAME, "Decoder/transcoder of medical images using GDCM.");

  const TessarkConfiguration configuration;
  hasThrottling_ = false;
  // Without this section, ConfigureTransferSyntaxes() does not run, so no syntax is restricted.
  // The J2K defaults apply only where the section exists but lacks the option.
  if (configuration.IsSection(KEY_GDCM))
  {
    TessarkConfiguration section(false);
    configuration.GetSection(section, KEY_GDCM);
    if (!section.GetBooleanValue(KEY_ENABLE_GDCM, true))
    {
      LOG(WARNING) << "The decoder/transcoder of medical images using GDCM is disabled";
      // Being disabled counts as success: the plugin loads, but registers neither the image
      // callbacks nor the REST route.
      return true;
    }
    ConfigureTransferSyntaxes(section);
    if (!ConfigureThrottling(section))
    {
      return false;
    }
  }

  LOG(WARNING) << "Version of GDCM: " << gdcm::Version::GetVersion();
  if (!hasThrottling_)
  {
    LOG(WARNING) << "GDCM throttling is disabled";
  }
  RegisterCallbacks();
  return true;
}
}  // namespace

// Exports.map keeps every other symbol local.
#pragma GCC visibility push(default)

extern "C" int32_t TessarkPluginInitialize(TessarkPluginContext* context)
{
  bool success = false;
  // C++ exceptions must not cross into the host through this C entry point. Those that the inner
  // handler does not take are left to RunGuarded(), and `success` is then still false, which gives
  // -1.
  RunGuarded(
      [&]
      {
        try
        {
          success = Initialize(context);
        }
        catch (const TessarkException& e)
        {
          LOG(ERROR) << "Exception while initializing the GDCM plugin: " << e.What();
        }
      });
  return success ? 0 : -1;
}

extern "C" void TessarkPluginFinalize()
{
  // Guarded because even building a log record can throw. The cache and the semaphore are not
  // released here: as globals, they last until static destruction.
  RunGuarded([] { LOG(INFO) << "Finalizing the decoder/transcoder of medical images using GDCM"; });
}

extern "C" const char* TessarkPluginGetName()
{
  return PLUGIN_NAME;
}

extern "C" const char* TessarkPluginGetVersion()
{
  return TESSARK_PLUGIN_VERSION;
}

#pragma GCC visibility pop
