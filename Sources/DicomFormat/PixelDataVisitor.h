#pragma once

#include "Sources/DicomFormat/DicomStreamReader.h"
#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/Enumerations.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tessark
{
// Stops the reader at the pixel data, or at the first element that shows that there is none.
class DicomStreamReader::PixelDataVisitor : public DicomStreamReader::IVisitor
{
public:
  void VisitMetaHeaderTag(const DicomTag&, ValueRepresentation, const std::string&) override {}
  void VisitTransferSyntax(DicomTransferSyntax transferSyntax) override;
  bool VisitDatasetTag(const DicomTag& tag, ValueRepresentation vr, const std::string& value,
                       bool isLittleEndian, uint64_t fileOffset) override;

  bool HasPixelData() const { return hasPixelData_; }
  uint64_t GetPixelDataOffset() const { return pixelDataOffset_; }

  // OW where the VR is implicit, and OB in a compressed file whatever that says itself.
  ValueRepresentation GetPixelDataVR() const { return pixelDataVR_; }

  // As DicomStreamReader::LookupPixelDataOffset. The stream must be seekable and at its start.
  static bool LookupPixelDataOffset(uint64_t& offset, ValueRepresentation& vr,
                                    std::istream& stream);

private:
  bool hasPixelData_ = false;
  uint64_t pixelDataOffset_ = 0;
  ValueRepresentation pixelDataVR_ = ValueRepresentation_Unknown;
  DicomTransferSyntax transferSyntax_ = DicomTransferSyntax_LittleEndianImplicit;
};
}  // namespace Tessark
