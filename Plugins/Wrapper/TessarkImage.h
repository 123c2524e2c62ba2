#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>

namespace TessarkPlugins
{
class MemoryBuffer;

// Owns an image of the host, or none. Whatever needs an image raises ParameterOutOfRange when there
// is none.
class TessarkImage : private boost::noncopyable
{
public:
  TessarkImage() = default;

  // Takes ownership. `image` may be null.
  explicit TessarkImage(TessarkPluginImage* image) : image_(image) {}

  // A new image, with the pitch that the host chooses. Raises InternalError when the host fails.
  TessarkImage(TessarkPluginPixelFormat format, uint32_t width, uint32_t height);

  // An image over the caller's memory, which must outlive it. Raises likewise.
  TessarkImage(TessarkPluginPixelFormat format, uint32_t width, uint32_t height, uint32_t pitch,
               void* buffer);

  ~TessarkImage();

  // The caller owns the image.
  TessarkPluginImage* Release();

  // Null when there is no image.
  const TessarkPluginImage* GetObject() const { return image_; }

  // These replace the image. When the host fails they leave none, and raise ParameterOutOfRange.
  void UncompressPngImage(const void* data, size_t size);
  void UncompressJpegImage(const void* data, size_t size);
  void DecodeDicomImage(const void* data, size_t size, unsigned int frame);

  // When the host fails these answer Unknown, 0 or null: check before writing pixels.
  TessarkPluginPixelFormat GetPixelFormat() const;
  uint32_t GetWidth() const;
  uint32_t GetHeight() const;
  uint32_t GetPitch() const;
  void* GetBuffer() const;

  // When the host fails these raise its code, and `target` keeps its content.
  void CompressPngImage(MemoryBuffer& target) const;
  void CompressJpegImage(MemoryBuffer& target, uint8_t quality) const;

  void AnswerPngImage(TessarkPluginRestOutput* output) const;
  void AnswerJpegImage(TessarkPluginRestOutput* output, uint8_t quality) const;

private:
  void CheckImageAvailable() const;
  void Clear();
  void Uncompress(const void* data, size_t size, TessarkPluginImageFormat format,
                  const char* complaint);
  void Compress(MemoryBuffer& target, TessarkPluginImageFormat format, uint8_t quality) const;
  void Answer(TessarkPluginRestOutput* output, TessarkPluginImageFormat format,
              uint8_t quality) const;

  template <typename Result>
  Result Query(_TessarkPluginService service, Result* _TessarkPluginGetImageInfo::*output,
               Result fallback = Result()) const;

  TessarkPluginImage* image_ = nullptr;
};
}  // namespace TessarkPlugins
