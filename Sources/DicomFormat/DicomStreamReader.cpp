/*
 * Turns a DICOM byte stream into visitor calls with a state machine driven by block sizes. Each
 * state names what the next scheduled block holds; HandleBlock decodes that block and schedules
 * the one after it. The path runs from the preamble to the meta information, taken as one block,
 * then loops over 8-byte element headers and their values. sequenceDepth_ counts the sequences,
 * defined-length items and undefined-length values being read, and an element is visited only if
 * it starts at depth zero.
 */
#include "Sources/DicomFormat/DicomStreamReader.h"

#include "Sources/DicomFormat/ElementEncoding.h"
#include "Sources/TessarkException.h"

#include <optional>
#include <utility>

namespace Tessark
{
namespace
{
using namespace ElementEncoding;

// The element (0002,0000), of VR UL and length 4, up to its value.
constexpr std::string_view GROUP_LENGTH_HEADER("\x02\x00\x00\x00UL\x04\x00", SHORT_HEADER_SIZE);

void Require(bool condition)
{
  if (!condition)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
}

void Require(bool condition, const char* details)
{
  if (!condition)
  {
    throw TessarkException(ErrorCode_BadFileFormat, details);
  }
}

bool IsPadded(ValueRepresentation vr)
{
  switch (vr)
  {
    case ValueRepresentation_AgeString:
    case ValueRepresentation_ApplicationEntity:
    case ValueRepresentation_CodeString:
    case ValueRepresentation_DecimalString:
    case ValueRepresentation_IntegerString:
    case ValueRepresentation_LongString:
    case ValueRepresentation_LongText:
    case ValueRepresentation_PersonName:
    case ValueRepresentation_ShortString:
    case ValueRepresentation_ShortText:
    case ValueRepresentation_UniqueIdentifier:
    case ValueRepresentation_UnlimitedText:
      return true;

    default:
      return false;
  }
}

std::string WithoutPadding(std::string value, ValueRepresentation vr)
{
  // One byte at most goes, so a value ending in two spaces keeps one of them.
  if (IsPadded(vr) && !value.empty() && (value.back() == ' ' || value.back() == '\0'))
  {
    value.pop_back();
  }
  return value;
}

// The cursor stands after the VR, with the rest of a short header ahead of it at least.
std::string ReadMetaValue(ByteCursor& cursor, ValueRepresentation vr)
{
  // These two bytes are the length itself for a short header; for a long one they are reserved,
  // must be zero, and a 32-bit length follows.
  const uint16_t lengthOrReserved = cursor.ReadUint16();
  if (!HasShortHeader(vr))
  {
    Require(cursor.GetRemainingSize() >= LONG_LENGTH_SIZE,
            "Invalid DICOM File: Unable to parse Meta Header");
    Require(lengthOrReserved == 0);
  }
  const uint32_t length = HasShortHeader(vr) ? lengthOrReserved : cursor.ReadUint32();
  Require(length <= cursor.GetRemainingSize(),
          "DICOM meta-header tag length exceeds available data");
  return WithoutPadding(std::string(cursor.ReadBytes(length)), vr);
}

DicomTransferSyntax ParseTransferSyntax(const std::string& uid)
{
  DicomTransferSyntax transferSyntax;
  if (!LookupTransferSyntax(transferSyntax, uid))
  {
    throw TessarkException(ErrorCode_NotImplemented, "Unsupported transfer syntax: " + uid);
  }
  return transferSyntax;
}
}  // namespace

DicomStreamReader::DicomStreamReader(std::istream& stream) : reader_(stream)
{
  // The first block runs through the value of the group length, since that value is the size of
  // the second block.
  Expect(State_Preamble,
         PREAMBLE_SIZE + FILE_PREFIX.size() + GROUP_LENGTH_HEADER.size() + sizeof(uint32_t));
}

void DicomStreamReader::Consume(IVisitor& visitor, const DicomTag& untilTag)
{
  std::string block;
  while (!IsDone() && reader_.Read(block))
  {
    HandleBlock(visitor, std::move(block), untilTag);
  }
}

void DicomStreamReader::HandleBlock(IVisitor& visitor, std::string block, const DicomTag& untilTag)
{
  ByteCursor dataset(block, GetByteOrder(transferSyntax_));
  // Taken before the switch because ExpectValue may raise the depth: a top-level OB of undefined
  // length takes it from 0 to 1, yet its empty first visit is still due.
  const bool isTopLevel = sequenceDepth_ == 0;
  switch (state_)
  {
    case State_Preamble:
      HandlePreamble(ByteCursor(block));
      break;

    case State_MetaHeader:
      HandleMetaHeader(visitor, ByteCursor(block));
      break;

    case State_DatasetTag:
      HandleDatasetTag(dataset, untilTag);
      break;

    case State_SequenceExplicitLength:
      ExpectSequenceContent(dataset.ReadUint32());
      break;

    case State_SequenceExplicitValue:
      // Undoes the increment made for this sequence or item when its header was read; its content
      // was taken as one block and is dropped.
      sequenceDepth_--;
      ExpectTag();
      break;

    case State_DatasetExplicitLength:
      // Scheduling comes before the visit, which may set State_Done; the other way round,
      // ExpectValue would overwrite that state and parsing would go on.
      ExpectValue(dataset.ReadUint32());
      if (isTopLevel)
      {
        VisitDanglingElement(visitor, "");
      }
      break;

    case State_DatasetValue:
      ExpectTag();
      if (isTopLevel)
      {
        VisitDanglingElement(visitor, WithoutPadding(std::move(block), danglingVR_));
      }
      break;

    case State_Done:
      break;
  }
}

void DicomStreamReader::HandlePreamble(ByteCursor block)
{
  Require(SkipFilePrefix(block) &&
          block.ReadBytes(GROUP_LENGTH_HEADER.size()) == GROUP_LENGTH_HEADER);
  Expect(State_MetaHeader, block.ReadUint32());
}

void DicomStreamReader::HandleMetaHeader(IVisitor& visitor, ByteCursor block)
{
  std::optional<DicomTransferSyntax> transferSyntax;
  while (block.GetRemainingSize() >= SHORT_HEADER_SIZE)
  {
    const DicomTag tag = ReadTag(block);
    const ValueRepresentation vr = ReadVr(block, true);
    const std::string value = ReadMetaValue(block, vr);
    if (tag.GetGroup() == META_GROUP)
    {
      visitor.VisitMetaHeaderTag(tag, vr, value);
    }
    // A repeated transfer syntax replaces the earlier one; one written with a long header is
    // passed over and cannot satisfy the check below.
    if (tag == DICOM_TAG_TRANSFER_SYNTAX_UID && HasShortHeader(vr))
    {
      transferSyntax = ParseTransferSyntax(value);
    }
  }
  Require(block.IsAtEnd());
  Require(transferSyntax.has_value(), "DICOM file meta-header without transfer syntax UID");

  transferSyntax_ = *transferSyntax;
  visitor.VisitTransferSyntax(transferSyntax_);
  ExpectTag();
}

void DicomStreamReader::HandleDatasetTag(ByteCursor block, const DicomTag& untilTag)
{
  const DicomTag tag = ReadTag(block);
  // Nested tags may lie above untilTag without ending the parse. The 8 header bytes of the
  // stopping tag have already been read.
  if (sequenceDepth_ == 0 && tag >= untilTag)
  {
    state_ = State_Done;
  }
  else if (tag == ITEM)
  {
    // Items and delimiters carry a 32-bit length and no VR in any syntax, so they are sorted out
    // before the implicit and explicit paths part.
    HandleItem(block.ReadUint32());
  }
  else if (tag == ITEM_DELIMITATION || tag == SEQUENCE_DELIMITATION)
  {
    HandleDelimitation(tag, block.ReadUint32());
  }
  else if (transferSyntax_ == DicomTransferSyntax_LittleEndianImplicit)
  {
    // Must precede ExpectValue, which raises the depth for an undefined length and would make
    // SetDanglingElement skip the tag.
    SetDanglingElement(tag, ValueRepresentation_Unknown);
    ExpectValue(block.ReadUint32());
  }
  else
  {
    HandleExplicitHeader(tag, block);
  }
}

void DicomStreamReader::HandleItem(uint32_t length)
{
  // Skipped like a sequence, not read as a value: the bytes of a stray item at the top level must
  // not pass for a second value of the element before it.
  if (length != UNDEFINED_LENGTH)
  {
    sequenceDepth_++;
  }
  ExpectSequenceContent(length);
}

void DicomStreamReader::HandleDelimitation(const DicomTag& tag, uint32_t length)
{
  Require(length == 0 && sequenceDepth_ > 0);
  if (tag == SEQUENCE_DELIMITATION)
  {
    // An item delimiter leaves the depth alone, as an undefined-length item never raised it.
    sequenceDepth_--;
  }
  ExpectTag();
}

void DicomStreamReader::HandleExplicitHeader(const DicomTag& tag, ByteCursor rest)
{
  const ValueRepresentation vr = ReadVr(rest, false);
  if (vr == ValueRepresentation_Sequence)
  {
    sequenceDepth_++;
    Expect(State_SequenceExplicitLength, LONG_LENGTH_SIZE);
  }
  else if (HasShortHeader(vr))
  {
    ExpectValue(rest.ReadUint16());
  }
  else
  {
    // The 8-byte block is used up here by the tag (4), the VR (2) and these reserved bytes (2), so
    // the 32-bit length needs a block of its own.
    const uint16_t reserved = rest.ReadUint16();
    Require(reserved == 0);
    Expect(State_DatasetExplicitLength, LONG_LENGTH_SIZE);
  }
  // The sequence branch has raised the depth by now, so a sequence is not recorded here.
  SetDanglingElement(tag, vr);
}

void DicomStreamReader::Expect(State state, std::size_t blockSize)
{
  reader_.Schedule(blockSize);
  state_ = state;
}

void DicomStreamReader::ExpectTag()
{
  Expect(State_DatasetTag, SHORT_HEADER_SIZE);
}

void DicomStreamReader::ExpectValue(uint32_t length)
{
  // Whatever its VR, a value of undefined length is made of items and ends like a sequence.
  if (length == UNDEFINED_LENGTH)
  {
    sequenceDepth_++;
    ExpectTag();
  }
  else
  {
    Expect(State_DatasetValue, length);
  }
}

void DicomStreamReader::ExpectSequenceContent(uint32_t length)
{
  if (length == UNDEFINED_LENGTH)
  {
    ExpectTag();
  }
  else
  {
    Expect(State_SequenceExplicitValue, length);
  }
}

void DicomStreamReader::SetDanglingElement(const DicomTag& tag, ValueRepresentation vr)
{
  if (sequenceDepth_ == 0)
  {
    danglingTag_ = tag;
    danglingVR_ = vr;
    // The header block has just been read in full: with 408 bytes processed, the tag began at 400.
    danglingOffset_ = reader_.GetProcessedBytes() - SHORT_HEADER_SIZE;
  }
}

void DicomStreamReader::VisitDanglingElement(IVisitor& visitor, const std::string& value)
{
  const bool isLittleEndian = GetByteOrder(transferSyntax_) == ByteCursor::Order::LittleEndian;
  if (!visitor.VisitDatasetTag(danglingTag_, danglingVR_, value, isLittleEndian, danglingOffset_))
  {
    state_ = State_Done;
  }
}
}  // namespace Tessark
