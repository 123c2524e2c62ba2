#pragma once

#include "Plugin/Check/CheckedImage.h"
#include "Plugin/Check/DicomFile.h"

#include <memory>
#include <string_view>

namespace TessarkPlugins
{
// A DICOM instance that has passed the check: the only source of the bytes that GDCM is given.
// GDCM trusts its input, and meets a surprise with an assertion that ends the host's process.
struct CheckedInstance
{
  // Null for a file that fails, after one INFO record that says why. The result points into
  // `dicom`.
  static std::unique_ptr<const CheckedInstance> Check(std::string_view dicom,
                                                      SyntaxQuery isKnownToGdcm);

  CheckedInstance(std::string_view dicom, SyntaxQuery isKnownToGdcm) :
    file(dicom, isKnownToGdcm), image(file.GetDataSet(), file.GetSyntax())
  {
  }

  const DicomFile file;
  const CheckedImage image;
};
}  // namespace TessarkPlugins
