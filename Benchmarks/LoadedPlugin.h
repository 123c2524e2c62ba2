#pragma once

#include "Benchmarks/Require.h"
#include "Tests/Host/SubstituteHost.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Tessark::Benchmarks
{
// The shared object of this build, started for all transfer syntaxes and without throttling. One at
// a time. Thread-safe. A call that the plugin declines or fails is a runtime error.
class LoadedPlugin
{
public:
  LoadedPlugin()
  {
    host_.Load();
    Require(host_.Initialize() == 0, "The plugin does not start");
  }

  // The pixels of the frame.
  std::string Decode(const std::string& dicom, uint32_t frameIndex = 0)
  {
    Testing::Decoded decoded = host_.Decode(dicom, frameIndex);
    Require(decoded.picture.has_value(), "The plugin does not decode the image");
    return std::move(decoded.picture->pixels);
  }

  std::string Transcode(const std::string& dicom, const std::string& syntaxUid)
  {
    Testing::Transcoded transcoded = host_.Transcode(dicom, {syntaxUid});
    Require(transcoded.code == TessarkPluginErrorCode_Success,
            "The plugin does not transcode the image");
    return std::move(transcoded.dicom);
  }

private:
  Testing::SubstituteHost host_;
};
}  // namespace Tessark::Benchmarks
