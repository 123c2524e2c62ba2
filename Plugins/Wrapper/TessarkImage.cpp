/*
 * Owns one image handle of the host and wraps the services that create, decode, inspect and
 * compress it. Constructors and decoders get the handle through Obtain, which raises when the host
 * returns none. Getters pass through Query, which refuses an empty object, and compression reads
 * the geometry through those getters. The handle is given back by Clear, unless Release has handed
 * it to the caller.
 */
#include "Plugins/Wrapper/TessarkImage.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

#include <utility>

namespace TessarkPlugins
{
namespace
{
// Works for any record that has a `target` field for the new handle. A null handle is the sign of
// failure, and the caller supplies the text and the code to raise.
template <typename Record>
TessarkPluginImage* Obtain(_TessarkPluginService service, const Record& record,
                           const char* complaint, Tessark::ErrorCode error,
                           SourceLine where = SourceLine())
{
  TessarkPluginImage* image = QueryService(service, record, &Record::target);
  if (image == nullptr)
  {
    LogAndRaise(complaint, error, where);
  }
  return image;
}

_TessarkPluginCreateImage DescribeGeometry(TessarkPluginPixelFormat format, uint32_t width,
                                           uint32_t height)
{
  // Zeroes the fields that a given service does not need, such as the buffer and the pitch for a
  // plain image.
  _TessarkPluginCreateImage record{};
  record.format = format;
  record.width = width;
  record.height = height;
  return record;
}

// Fills the fields that both compression records share. Each getter raises on an empty object, so
// neither compression service is invoked without an image.
template <typename Record>
Record DescribeCompression(const TessarkImage& image, TessarkPluginImageFormat format,
                           uint8_t quality)
{
  Record record{};
  record.buffer = image.GetBuffer();
  record.pitch = image.GetPitch();
  record.height = image.GetHeight();
  record.width = image.GetWidth();
  record.pixelFormat = image.GetPixelFormat();
  record.imageFormat = format;
  record.quality = quality;
  return record;
}
}  // namespace

// `output` selects the field of the record in which the service leaves its result, so one function
// can serve results of different types.
template <typename Result>
Result TessarkImage::Query(_TessarkPluginService service,
                           Result* _TessarkPluginGetImageInfo::*output, Result fallback) const
{
  CheckImageAvailable();
  _TessarkPluginGetImageInfo record{};
  record.image = image_;
  return QueryService(service, record, output, fallback);
}

TessarkImage::TessarkImage(TessarkPluginPixelFormat format, uint32_t width, uint32_t height) :
  image_(Obtain(_TessarkPluginService_CreateImage, DescribeGeometry(format, width, height),
                "Cannot create an image", Tessark::ErrorCode_InternalError))
{
}

TessarkImage::TessarkImage(TessarkPluginPixelFormat format, uint32_t width, uint32_t height,
                           uint32_t pitch, void* buffer)
{
  _TessarkPluginCreateImage record = DescribeGeometry(format, width, height);
  // Here the pitch and the pixels come from the caller, while the other constructor leaves both at
  // zero.
  record.pitch = pitch;
  record.buffer = buffer;
  // If this raises, the destructor does not run, and there is no handle to free yet.
  image_ = Obtain(_TessarkPluginService_CreateImageAccessor, record,
                  "Cannot create an image accessor", Tessark::ErrorCode_InternalError);
}

TessarkImage::~TessarkImage()
{
  // Clear calls the host, and an exception must not leave a destructor.
  RunGuarded([this] { Clear(); });
}

TessarkPluginImage* TessarkImage::Release()
{
  CheckImageAvailable();
  // The caller now owns the handle. Setting the member to null keeps the destructor from freeing
  // it, and makes a second Release raise.
  return std::exchange(image_, nullptr);
}

void TessarkImage::UncompressPngImage(const void* data, size_t size)
{
  Uncompress(data, size, TessarkPluginImageFormat_Png, "Cannot uncompress a PNG image");
}

void TessarkImage::UncompressJpegImage(const void* data, size_t size)
{
  Uncompress(data, size, TessarkPluginImageFormat_Jpeg, "Cannot uncompress a JPEG image");
}

void TessarkImage::DecodeDicomImage(const void* data, size_t size, unsigned int frame)
{
  // The old handle would be lost if it were overwritten. As it is freed first, a failed decoding
  // leaves the object empty and not with its former image.
  Clear();
  _TessarkPluginCreateImage record{};
  record.constBuffer = data;
  record.bufferSize = NarrowSize(size);
  record.frameIndex = frame;
  image_ = Obtain(_TessarkPluginService_DecodeDicomImage, record, "Cannot uncompress a DICOM image",
                  Tessark::ErrorCode_ParameterOutOfRange);
}

TessarkPluginPixelFormat TessarkImage::GetPixelFormat() const
{
  return Query(_TessarkPluginService_GetImagePixelFormat,
               &_TessarkPluginGetImageInfo::resultPixelFormat, TessarkPluginPixelFormat_Unknown);
}

uint32_t TessarkImage::GetWidth() const
{
  return Query(_TessarkPluginService_GetImageWidth, &_TessarkPluginGetImageInfo::resultUint32);
}

uint32_t TessarkImage::GetHeight() const
{
  return Query(_TessarkPluginService_GetImageHeight, &_TessarkPluginGetImageInfo::resultUint32);
}

uint32_t TessarkImage::GetPitch() const
{
  return Query(_TessarkPluginService_GetImagePitch, &_TessarkPluginGetImageInfo::resultUint32);
}

// The pointer is writable although the method is const, so constness does not protect the pixels.
void* TessarkImage::GetBuffer() const
{
  return Query(_TessarkPluginService_GetImageBuffer, &_TessarkPluginGetImageInfo::resultBuffer);
}

void TessarkImage::CompressPngImage(MemoryBuffer& target) const
{
  // PNG is lossless and has no use for a quality, so zero just fills the field.
  Compress(target, TessarkPluginImageFormat_Png, 0);
}

void TessarkImage::CompressJpegImage(MemoryBuffer& target, uint8_t quality) const
{
  Compress(target, TessarkPluginImageFormat_Jpeg, quality);
}

void TessarkImage::AnswerPngImage(TessarkPluginRestOutput* output) const
{
  Answer(output, TessarkPluginImageFormat_Png, 0);
}

void TessarkImage::AnswerJpegImage(TessarkPluginRestOutput* output, uint8_t quality) const
{
  Answer(output, TessarkPluginImageFormat_Jpeg, quality);
}

// An object is empty after Release, or after a decoding that failed.
void TessarkImage::CheckImageAvailable() const
{
  if (image_ == nullptr)
  {
    LogAndRaise("Trying to access a NULL image", Tessark::ErrorCode_ParameterOutOfRange);
  }
}

void TessarkImage::Clear()
{
  if (image_ != nullptr)
  {
    const _TessarkPluginFreeImage record{image_};
    InvokeService(_TessarkPluginService_FreeImage, &record);
    // Makes a second Clear do nothing, as when the destructor runs after a failed decoding.
    image_ = nullptr;
  }
}

void TessarkImage::Uncompress(const void* data, size_t size, TessarkPluginImageFormat format,
                              const char* complaint)
{
  // Freed before the new data is read, with the same effect on failure as in DecodeDicomImage.
  Clear();
  const _TessarkPluginUncompressImage record{nullptr, data, NarrowSize(size), format};
  image_ = Obtain(_TessarkPluginService_UncompressImage, record, complaint,
                  Tessark::ErrorCode_ParameterOutOfRange);
}

void TessarkImage::Compress(MemoryBuffer& target, TessarkPluginImageFormat format,
                            uint8_t quality) const
{
  // The host writes its result into this local buffer. The status is checked before Assign, so
  // `target` is not given a result that has not been checked.
  TessarkPluginMemoryBuffer compressed{};
  auto record = DescribeCompression<_TessarkPluginCompressImage>(*this, format, quality);
  record.target = &compressed;
  CheckSuccess(InvokeService(_TessarkPluginService_CompressImage, &record));
  target.Assign(compressed);
}

void TessarkImage::Answer(TessarkPluginRestOutput* output, TessarkPluginImageFormat format,
                          uint8_t quality) const
{
  // Needs no buffer on this side, since the host compresses the image and sends it to `output` in
  // one call.
  auto record = DescribeCompression<_TessarkPluginCompressAndAnswerImage>(*this, format, quality);
  record.output = output;
  InvokeService(_TessarkPluginService_CompressAndAnswerImage, &record);
}
}  // namespace TessarkPlugins
