#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace TessarkPlugins
{
// Hands out the frames of one DICOM instance as grayscale or interleaved RGB. All frames are
// decoded at the first request, and kept. Failures are std::runtime_error, but for those of the
// host. Not thread-safe, even where const.
class GdcmImageDecoder : private boost::noncopyable
{
public:
  // The bytes are read in place: they must stay valid until a Decode() has succeeded.
  GdcmImageDecoder(const void* dicom, size_t size);

  TessarkPluginPixelFormat GetFormat() const;
  unsigned int GetWidth() const;
  unsigned int GetHeight() const;
  unsigned int GetFramesCount() const;

  static size_t GetBytesPerPixel(TessarkPluginPixelFormat format);

  // A new image of the host, which the caller owns.
  TessarkPluginImage* Decode(unsigned int frameIndex) const;

private:
  struct PImpl;
  std::shared_ptr<PImpl> pimpl_;
};
}  // namespace TessarkPlugins
