#pragma once

#include "Sources/DicomFormat/Window.h"
#include "Sources/Enumerations.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Tessark
{
class DicomMap;

// The pixel description of a dataset, read once and validated. It never changes afterwards.
class DicomImageInformation
{
public:
  // The numbers in the map must be texts. Raises NotImplemented when the geometry or the bit depth
  // cannot be read, IncompatibleImageFormat for a layout that is not supported, and BadFileFormat
  // for a 1-bit image whose rows are not packed into whole bytes.
  explicit DicomImageInformation(const DicomMap& map);

  DicomImageInformation& operator=(const DicomImageInformation&) = delete;

  std::unique_ptr<DicomImageInformation> Clone() const;

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint32_t GetNumberOfFrames() const { return numberOfFrames_; }
  uint32_t GetChannelCount() const { return samplesPerPixel_; }
  uint32_t GetBitsAllocated() const { return bitsAllocated_; }
  bool IsSigned() const { return isSigned_; }
  bool IsPlanar() const { return isPlanar_; }
  PhotometricInterpretation GetPhotometricInterpretation() const { return photometric_; }

  // As the dataset has them: Bits Stored may be 0, and High Bit is not checked at all.
  uint32_t GetBitsStored() const { return bitsStored_; }
  uint32_t GetHighBit() const { return highBit_; }
  uint32_t GetShift() const { return highBit_ - bitsStored_ + 1; }

  // Raises BadSequenceOfCalls for a 1-bit image.
  std::size_t GetBytesPerValue() const;

  // In bytes. Raises BadFileFormat above 4 GiB, and IncompatibleImageFormat for a 1-bit image with
  // several channels.
  std::size_t GetFrameSize() const;
  void ThrowIfInvalidFrameSize() const { GetFrameSize(); }

  // The format into which the image decodes. False, and the format untouched, when none fits.
  bool ExtractPixelFormat(PixelFormat& format, bool ignorePhotometricInterpretation) const;

  // The slope includes Dose Grid Scaling.
  double GetRescaleSlope() const { return rescaleSlope_; }
  double GetRescaleIntercept() const { return rescaleIntercept_; }
  double ApplyRescale(double value) const { return value * rescaleSlope_ + rescaleIntercept_; }

  bool HasWindows() const { return !windows_.empty(); }
  std::size_t GetWindowsCount() const { return windows_.size(); }

  // Raises ParameterOutOfRange beyond the last window.
  const Window& GetWindow(std::size_t index) const;

  // The first window, or else the range from 0 to 2 to the power of Bits Stored.
  Window GetDefaultWindow() const;

  // A stored value v is shown as the gray level offset + scaling * v, which spans 0 to 255 over
  // the window, downwards for MONOCHROME1. The second form takes the default window.
  void ComputeRenderingTransform(double& offset, double& scaling, const Window& window) const;
  void ComputeRenderingTransform(double& offset, double& scaling) const;

  // No element that this class needs is longer.
  static unsigned int GetUsefulTagLength() { return 256; }

  static ValueRepresentation GuessPixelDataValueRepresentation(DicomTransferSyntax transferSyntax,
                                                               uint32_t bitsAllocated);

private:
  DicomImageInformation(const DicomImageInformation&) = default;

  bool IsBlackAndWhite() const { return bitsAllocated_ == 1; }

  void ReadGeometry(const DicomMap& map);
  void ReadBitDepth(const DicomMap& map);
  void CheckLayout(uint32_t planarConfiguration) const;

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t samplesPerPixel_ = 1;
  uint32_t numberOfFrames_ = 1;
  bool isPlanar_ = false;
  bool isSigned_ = false;
  std::size_t bytesPerValue_ = 0;
  uint32_t bitsAllocated_ = 0;
  uint32_t bitsStored_ = 0;
  uint32_t highBit_ = 0;
  PhotometricInterpretation photometric_ = PhotometricInterpretation_Unknown;
  double rescaleSlope_ = 1;
  double rescaleIntercept_ = 0;
  std::vector<Window> windows_;
};
}  // namespace Tessark
