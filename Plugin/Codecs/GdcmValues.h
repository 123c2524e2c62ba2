#pragma once

#include <gdcmByteValue.h>
#include <gdcmDataElement.h>
#include <gdcmImageCodec.h>
#include <gdcmJPEGCodec.h>
#include <gdcmSmartPointer.h>

#include <cstddef>
#include <string_view>
#include <vector>

// What the decoders and the encoders share in addressing GDCM.
namespace TessarkPlugins
{
// Zero-filled bytes that GDCM can be given without a copy.
class GdcmBuffer
{
public:
  // Below 4 GiB. An odd size is not rounded up, since the encoders derive their geometry from it.
  explicit GdcmBuffer(size_t size)
  {
    // The one constructor of GDCM that is given no pointer, from which some versions copy even
    // nothing.
    std::vector<char> none;
    value_ = new gdcm::ByteValue(none);
    value_->SetLength(static_cast<uint32_t>(size));
  }

  char* GetData() { return static_cast<char*>(value_->GetVoidPointer()); }

  // It shares the bytes.
  gdcm::DataElement AsPixelData() const
  {
    gdcm::DataElement element(gdcm::Tag(0x7fe0, 0x0010));
    element.SetValue(*value_);
    return element;
  }

private:
  gdcm::SmartPointer<gdcm::ByteValue> value_;
};

// GDCM's JPEG codec picks one of its libraries by the bits allocated, and GDCM 3.2 reads 12 bits
// allocated as packed samples. The choice by sample size alone is protected; named through this
// class, it applies to any JPEG codec.
class JpegLibrary : private gdcm::JPEGCodec
{
public:
  static void Choose(gdcm::JPEGCodec& codec, unsigned bitsCount)
  {
    (codec.*&JpegLibrary::SetBitSample)(static_cast<int>(bitsCount));
  }
};

// One interleaved frame, all of whose bits count: GDCM is left no reason to alter a sample.
struct CodecFrame
{
  unsigned width;
  unsigned height;
  unsigned bitsCount;  // 8, 12 for a JPEG codec only, or a multiple of 8.
  gdcm::PhotometricInterpretation photometric = gdcm::PhotometricInterpretation::MONOCHROME2;
  bool isSigned = false;

  // Twelve bits come in 16.
  void Configure(gdcm::ImageCodec& codec) const
  {
    const unsigned dimensions[] = {width, height, 1};
    codec.SetNumberOfDimensions(2);
    codec.SetDimensions(dimensions);
    codec.SetPhotometricInterpretation(photometric);

    // Last, because the JPEG codec passes the other settings on to its library at this point.
    const unsigned bitsAllocated = bitsCount == 12 ? 16 : bitsCount;
    codec.SetPixelFormat(gdcm::PixelFormat(photometric.GetSamplesPerPixel(), bitsAllocated,
                                           bitsCount, bitsCount - 1, isSigned));
    auto* jpeg = dynamic_cast<gdcm::JPEGCodec*>(&codec);
    if (jpeg != nullptr && bitsAllocated != bitsCount)
    {
      JpegLibrary::Choose(*jpeg, bitsCount);
    }
  }
};
}  // namespace TessarkPlugins
