#include "Sources/DicomFormat/PixelDataVisitor.h"

#include "Sources/DicomFormat/ElementEncoding.h"
#include "Sources/TessarkException.h"
#include "Sources/ViewBytes.h"

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>

#include <istream>

namespace Tessark
{
namespace
{
bool HasPixelDataTagAt(std::istream& stream, uint64_t offset, DicomTransferSyntax transferSyntax)
{
  const auto position = static_cast<std::streamoff>(offset);
  if (position < 0)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "PixelDataOffset too large");
  }
  char bytes[ElementEncoding::TAG_SIZE];
  if (!stream.seekg(position).read(bytes, sizeof(bytes)))
  {
    return false;
  }
  ByteCursor cursor({bytes, sizeof(bytes)}, ElementEncoding::GetByteOrder(transferSyntax));
  return ElementEncoding::ReadTag(cursor) == DICOM_TAG_PIXEL_DATA;
}
}  // namespace

void DicomStreamReader::PixelDataVisitor::VisitTransferSyntax(DicomTransferSyntax transferSyntax)
{
  transferSyntax_ = transferSyntax;
}

bool DicomStreamReader::PixelDataVisitor::VisitDatasetTag(const DicomTag& tag,
                                                          ValueRepresentation vr,
                                                          const std::string& /*value*/,
                                                          bool /*isLittleEndian*/,
                                                          uint64_t fileOffset)
{
  if (tag == DICOM_TAG_PIXEL_DATA)
  {
    hasPixelData_ = true;
    pixelDataOffset_ = fileOffset;
    switch (transferSyntax_)
    {
      case DicomTransferSyntax_LittleEndianImplicit:
        pixelDataVR_ = ValueRepresentation_OtherWord;
        break;

      case DicomTransferSyntax_LittleEndianExplicit:
      case DicomTransferSyntax_BigEndianExplicit:
        pixelDataVR_ = vr;
        break;

      default:
        pixelDataVR_ = ValueRepresentation_OtherByte;
        break;
    }
  }
  return tag < DICOM_TAG_PIXEL_DATA;
}

bool DicomStreamReader::PixelDataVisitor::LookupPixelDataOffset(uint64_t& offset,
                                                                ValueRepresentation& vr,
                                                                std::istream& stream)
{
  PixelDataVisitor visitor;
  try
  {
    DicomStreamReader(stream).Consume(visitor);
  }
  catch (const TessarkException&)
  {
    return false;
  }

  if (!visitor.HasPixelData() ||
      !HasPixelDataTagAt(stream, visitor.GetPixelDataOffset(), visitor.transferSyntax_))
  {
    return false;
  }
  offset = visitor.GetPixelDataOffset();
  vr = visitor.GetPixelDataVR();
  return true;
}

bool DicomStreamReader::LookupPixelDataOffset(uint64_t& offset, ValueRepresentation& vr,
                                              const std::string& dicom)
{
  return LookupPixelDataOffset(offset, vr, dicom.data(), dicom.size());
}

bool DicomStreamReader::LookupPixelDataOffset(uint64_t& offset, ValueRepresentation& vr,
                                              const void* buffer, std::size_t size)
{
  const std::string_view bytes = ViewBytes(buffer, size);
  boost::iostreams::stream<boost::iostreams::array_source> stream(bytes.data(), bytes.size());
  return PixelDataVisitor::LookupPixelDataOffset(offset, vr, stream);
}
}  // namespace Tessark
