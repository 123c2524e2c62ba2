#include "Sources/DicomFormat/DicomIntegerPixelAccessor.h"
#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

using namespace Tessark;
using namespace Tessark::Fuzzing;

namespace
{
constexpr DicomTag DESCRIPTION[] = {
    DICOM_TAG_COLUMNS,
    DICOM_TAG_ROWS,
    DICOM_TAG_NUMBER_OF_FRAMES,
    DICOM_TAG_SAMPLES_PER_PIXEL,
    DICOM_TAG_BITS_ALLOCATED,
    DICOM_TAG_BITS_STORED,
    DICOM_TAG_HIGH_BIT,
    DICOM_TAG_PIXEL_REPRESENTATION,
    DICOM_TAG_PLANAR_CONFIGURATION,
};

// The byte itself up to 127, and from there on numbers around the powers of two up to 2^32.
uint64_t ToNumber(uint8_t byte)
{
  return byte < 128 ? byte : (uint64_t{2} << (byte % 32)) - (byte / 32) % 4;
}
}  // namespace

// The input is one byte for each attribute of the description, and then the pixel data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  SilenceLog();
  if (size < std::size(DESCRIPTION))
  {
    return 0;
  }
  DicomMap map;
  for (const DicomTag& tag : DESCRIPTION)
  {
    map.SetValue(tag, std::to_string(ToNumber(*data++)), false);
  }

  std::optional<DicomIntegerPixelAccessor> accessor;
  try
  {
    accessor.emplace(map, data, size - std::size(DESCRIPTION));
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_BadFileFormat ||
            e.GetErrorCode() == ErrorCode_IncompatibleImageFormat ||
            e.GetErrorCode() == ErrorCode_NotImplemented);
    return 0;
  }

  // Once the data is accepted, every sample of it can be read.
  int32_t min;
  int32_t max;
  accessor->SetCurrentFrame(accessor->GetInformation().GetNumberOfFrames() - 1);
  accessor->GetExtremeValues(min, max);
  Require(min <= max && (min >= 0 || accessor->GetInformation().IsSigned()));
  return 0;
}
