#pragma once

#include "Tests/Host/SubstituteHost.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Tessark::Testing
{
using Texts = std::vector<std::string>;

constexpr TessarkPluginErrorCode SUCCESS = TessarkPluginErrorCode_Success;
constexpr TessarkPluginErrorCode FAILURE = TessarkPluginErrorCode_Plugin;

// The filter's record, for a small file when no transfer syntax is restricted.
constexpr const char* DECODING = "INFO Decoding one DICOM instance of 0.0MB using GDCM";

std::string ReadSample(const std::string& name);

// A host's configuration whose section "Gdcm" has these members.
std::string GdcmSection(const std::string& members);

// Starts with the shared object loaded and initialized without any restriction. Whenever a host
// ends, the plugin must have leaked and misused nothing of it, and must leave the process.
class PluginTest : public testing::Test
{
protected:
  void SetUp() override { Start({}); }
  void TearDown() override { Stop(); }

  // Replaces the host, and loads the plugin anew.
  void Load(const HostSettings& settings);

  // Also initializes the plugin, and clears the log.
  void Start(const HostSettings& settings);

  // The records since the last call, each as its level, a blank and its text.
  Texts TakeLog();

  // These two expect success, and answer nothing otherwise.
  std::string DecodePixels(const std::string& file, uint32_t frameIndex = 0);
  std::string Transcode(const std::string& file, const Texts& allowedSyntaxes);

  // These two expect failure, and answer the records of the call.
  Texts FailToDecode(const std::string& file, uint32_t frameIndex = 0);
  Texts FailToTranscode(const std::string& file, const Texts& allowedSyntaxes,
                        bool allowNewSopInstanceUid = true);

  std::unique_ptr<SubstituteHost> host_;

private:
  void Stop();
};
}  // namespace Tessark::Testing
