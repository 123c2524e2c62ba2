#pragma once

#include "Plugin/GdcmImageDecoder.h"
#include "Plugins/TessarkPluginCppWrapper.h"

#include <boost/noncopyable.hpp>
#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace TessarkPlugins
{
// Keeps the decoder of the last instance that was decoded, with all its frames, since the host asks
// for them one call at a time. An instance is known by its size and its MD5. Thread-safe.
class GdcmDecoderCache : private boost::noncopyable
{
public:
  // Throws what the decoder or the host throws, and then leaves the entry as it was.
  std::unique_ptr<TessarkImage> Decode(const void* dicom, uint32_t size, uint32_t frameIndex);

private:
  static std::string ComputeMd5(const void* dicom, uint32_t size);

  boost::mutex mutex_;  // Guards the members below, and every use of decoder_.
  std::unique_ptr<GdcmImageDecoder> decoder_;
  size_t size_ = 0;
  std::string md5_;
};
}  // namespace TessarkPlugins
