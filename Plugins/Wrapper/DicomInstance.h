#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/TessarkImage.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <cstddef>
#include <memory>
#include <string>

namespace TessarkPlugins
{
// A DICOM instance that the host has parsed.
class DicomInstance : private boost::noncopyable
{
public:
  // Borrows the handle.
  explicit DicomInstance(const TessarkPluginDicomInstance* instance) : instance_(instance) {}

  // Has the host parse a DICOM file. Raises NullPointer when it cannot.
  DicomInstance(const void* buffer, size_t size);

  ~DicomInstance();

  const TessarkPluginDicomInstance* GetObject() const { return instance_; }

  // These raise Plugin when the host fails.
  static std::unique_ptr<DicomInstance> Transcode(const void* buffer, size_t size,
                                                  const std::string& transferSyntax);
  std::string GetRemoteAet() const;
  bool HasPixelData() const;
  std::unique_ptr<TessarkImage> GetDecodedFrame(unsigned int frameIndex) const;

  // Empty when the host fails.
  std::string GetTransferSyntaxUid() const;

  // These raise InternalError when the host fails.
  void GetJson(Json::Value& target) const;
  void GetSimplifiedJson(Json::Value& target) const;

  // These raise the host's code when it fails.
  void GetRawFrame(std::string& target, unsigned int frameIndex) const;
  void Serialize(std::string& target) const;

private:
  bool toFree_ = false;
  const TessarkPluginDicomInstance* instance_;
};
}  // namespace TessarkPlugins
