/*
 * Answers from the decoder of the last instance when size and MD5 match, and otherwise builds a
 * new decoder that takes its place. The hash is computed before the lock is taken; the lock then
 * covers the comparison together with any decoding by the cached decoder. Two threads that miss on
 * the same instance both decode it, and the last to store its decoder wins.
 */
#include "Plugin/GdcmDecoderCache.h"

#include <boost/thread/lock_guard.hpp>

#include <new>
#include <stdexcept>

namespace TessarkPlugins
{
namespace
{
std::unique_ptr<TessarkImage> DecodeWith(const GdcmImageDecoder& decoder, uint32_t frameIndex)
{
  // Not make_unique(): the wrapper must be allocated before there is an image that could leak.
  return std::unique_ptr<TessarkImage>(new TessarkImage(decoder.Decode(frameIndex)));
}
}  // namespace

std::string GdcmDecoderCache::ComputeMd5(const void* dicom, uint32_t size)
{
  const TessarkString md5(QueryService(_TessarkPluginService_ComputeMd5,
                                       _TessarkPluginComputeHash{nullptr, dicom, size},
                                       &_TessarkPluginComputeHash::result));
  if (md5.GetContent() == nullptr)
  {
    throw std::runtime_error("Cannot compute MD5 hash");
  }

  try
  {
    return md5.GetContent();
  }
  catch (const std::bad_alloc&)
  {
    throw std::runtime_error("Not enough memory");
  }
}

std::unique_ptr<TessarkImage> GdcmDecoderCache::Decode(const void* dicom, uint32_t size,
                                                       uint32_t frameIndex)
{
  std::string md5 = ComputeMd5(dicom, size);

  {
    const boost::lock_guard<boost::mutex> lock(mutex_);
    if (decoder_ != nullptr && size_ == size && md5_ == md5)
    {
      return DecodeWith(*decoder_, frameIndex);
    }
  }

  // Without the lock, so that threads decode different instances side by side.
  auto decoder = std::make_unique<GdcmImageDecoder>(dicom, size);
  // This must succeed before the decoder is stored: only then does the decoder no longer read
  // `dicom`, which belongs to the caller.
  auto image = DecodeWith(*decoder, frameIndex);

  const boost::lock_guard<boost::mutex> lock(mutex_);
  decoder_ = std::move(decoder);
  size_ = size;
  md5_ = std::move(md5);
  return image;
}
}  // namespace TessarkPlugins
