#pragma once

#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/DicomFormat/StreamBlockReader.h"
#include "Sources/Enumerations.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tessark
{
// Parses a DICOM file as its bytes arrive, and hands its top-level elements to a visitor. It holds
// one value at a time. Sequences are skipped, and a deflated dataset is not inflated.
class DicomStreamReader : private boost::noncopyable
{
public:
  // Values of the VRs AE, AS, CS, DS, IS, LO, LT, PN, SH, ST, UI and UT come without their one byte
  // of padding.
  class IVisitor : private boost::noncopyable
  {
  public:
    virtual ~IVisitor() = default;

    // For each element of group 0002 after the group length.
    virtual void VisitMetaHeaderTag(const DicomTag& tag, ValueRepresentation vr,
                                    const std::string& value) = 0;

    // Once, between the meta information and the dataset.
    virtual void VisitTransferSyntax(DicomTransferSyntax transferSyntax) = 0;

    // Answers false to stop the reader. The offset is that of the tag; an implicit VR is Unknown.
    // An element with a long explicit header, such as OB, is first visited with an empty value, so
    // that a visitor can stop before its bytes, and again with them if its length is defined.
    virtual bool VisitDatasetTag(const DicomTag& tag, ValueRepresentation vr,
                                 const std::string& value, bool isLittleEndian,
                                 uint64_t fileOffset) = 0;
  };

  class PixelDataVisitor;

  // The stream must outlive the reader.
  explicit DicomStreamReader(std::istream& stream);

  // Parses until the stream runs dry, after which it may be called again, or until it is done: the
  // visitor answered false, or the next top-level tag is untilTag or above. Raises BadFileFormat,
  // NotImplemented for an unknown transfer syntax, or ParameterOutOfRange for an unknown VR in the
  // meta information; the reader is then unusable.
  void Consume(IVisitor& visitor, const DicomTag& untilTag = DicomTag(0xffff, 0xffff));

  // The end of the stream does not make the reader done, as more may come.
  bool IsDone() const { return state_ == State_Done; }

  uint64_t GetProcessedBytes() const { return reader_.GetProcessedBytes(); }

  // Finds the tag of the top-level Pixel Data. False, and the results untouched, if the file has
  // none or cannot be parsed that far.
  static bool LookupPixelDataOffset(uint64_t& offset, ValueRepresentation& vr,
                                    const std::string& dicom);
  static bool LookupPixelDataOffset(uint64_t& offset, ValueRepresentation& vr, const void* buffer,
                                    std::size_t size);

private:
  // What the scheduled block holds.
  enum State : unsigned int
  {
    State_Preamble,
    State_MetaHeader,
    State_DatasetTag,
    State_SequenceExplicitLength,
    State_SequenceExplicitValue,
    State_DatasetExplicitLength,
    State_DatasetValue,
    State_Done
  };

  void Expect(State state, std::size_t blockSize);
  void ExpectTag();
  void ExpectValue(uint32_t length);
  void ExpectSequenceContent(uint32_t length);
  void SetDanglingElement(const DicomTag& tag, ValueRepresentation vr);
  void VisitDanglingElement(IVisitor& visitor, const std::string& value);

  void HandleBlock(IVisitor& visitor, std::string block, const DicomTag& untilTag);
  void HandlePreamble(ByteCursor block);
  void HandleMetaHeader(IVisitor& visitor, ByteCursor block);
  void HandleDatasetTag(ByteCursor block, const DicomTag& untilTag);
  void HandleItem(uint32_t length);
  void HandleDelimitation(const DicomTag& tag, uint32_t length);
  void HandleExplicitHeader(const DicomTag& tag, ByteCursor rest);

  StreamBlockReader reader_;
  State state_ = State_Preamble;
  DicomTransferSyntax transferSyntax_ = DicomTransferSyntax_LittleEndianImplicit;

  // The top-level element whose header has been read.
  DicomTag danglingTag_{0x0000, 0x0000};
  ValueRepresentation danglingVR_ = ValueRepresentation_Unknown;
  uint64_t danglingOffset_ = 0;

  uint32_t sequenceDepth_ = 0;
};
}  // namespace Tessark
