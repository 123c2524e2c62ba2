/*
 * Checks the reader that walks through a DICOM stream and reports its elements to a visitor. A
 * file passes through the meta information, then the transfer syntax, which decides how the
 * dataset is decoded, and then the top-level elements. StreamTranscript turns the visits into
 * lines such as "172 0008,0001 LO [ab ]", with the position, tag, VR and value of a dataset
 * element. The synthetic files are glued together from encoded elements, so the positions in the
 * expected lines follow from the sizes of the parts. Sample files are compared with what pydicom
 * finds.
 */
#include "Sources/DicomFormat/DicomStreamReader.h"
#include "Sources/DicomFormat/PixelDataVisitor.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Sources/DicomFormat/EncodedFiles.h"
#include "Tests/Sources/DicomFormat/StreamTranscript.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

using namespace Tessark;
using namespace Tessark::Testing;
using namespace std::string_literals;
using testing::ElementsAre;

namespace
{
constexpr uint32_t UNDEFINED = 0xffffffff;
constexpr DicomTag ITEM(0xfffe, 0xe000);
// Items and delimiters carry no VR even in an explicit dataset: a tag and a 32-bit length, 8 bytes
// in all. That is why the implicit encoding serves for the delimiters in both kinds of file.
const std::string OPEN_ITEM = EncodeTag(ITEM) + Encode32(UNDEFINED);
const std::string CLOSE_ITEM = ImplicitElement({0xfffe, 0xe00d}, "");
const std::string CLOSE_SEQUENCE = ImplicitElement({0xfffe, 0xe0dd}, "");

std::string SyntaxElement(const std::string& uid)
{
  return ShortElement(DICOM_TAG_TRANSFER_SYNTAX_UID, "UI", uid);
}

// The dataset of an explicit file begins at byte 172, that of an implicit one at 170.
const std::string EXPLICIT_SYNTAX = SyntaxElement("1.2.840.10008.1.2.1\0"s);
// The syntax element has to be defined above this line, since these strings are initialised in the
// order in which they stand. The 172 bytes are 132 of prefix, 12 of group length and 28 of syntax
// element (8 of header, 19 characters and a zero byte).
const std::string EXPLICIT_FILE = FileWithMeta(EXPLICIT_SYNTAX);
const std::string IMPLICIT_FILE = FileWithMeta(SyntaxElement("1.2.840.10008.1.2\0"s));

std::vector<std::string> Visit(const std::string& file)
{
  StreamTranscript transcript;
  transcript.Feed(file, file.size());
  return transcript.GetLines();
}

// Without the two visits that the transfer syntax accounts for.
std::vector<std::string> VisitDataset(const std::string& file)
{
  const std::vector<std::string> lines = Visit(file);
  // The file must produce at least two lines, otherwise begin() + 2 would run past the end.
  return {lines.begin() + 2, lines.end()};
}
}  // namespace

TEST(DicomStreamReader, FindsThePixelDataWherePydicomDoes)
{
  const std::set<std::string> refused = {
      "SC_rgb_jpeg.dcm",  // Implicit VR under an explicit syntax
      "image_dfl.dcm",    // Deflated
      "meta_missing_tsyntax.dcm",
  };
  const Json::Value samples = AskPydicom("layout");
  // Without this floor, an empty answer would let the loop pass without checking a single file.
  ASSERT_GT(samples.size(), 60u);
  for (const std::string& name : samples.getMemberNames())
  {
    SCOPED_TRACE(name);
    const Json::Value& sample = samples[name];
    uint64_t offset = 0;
    ValueRepresentation vr = ValueRepresentation_NotSupported;
    const bool found =
        DicomStreamReader::LookupPixelDataOffset(offset, vr, ReadBytes(GetSamplePath(name)));
    EXPECT_EQ(found, sample.isMember("offset") && refused.count(name) == 0);
    if (found)
    {
      // Fragments are OB by PS3.5 section A.4; pydicom repeats the OW that some writers put there.
      EXPECT_EQ(offset, sample["offset"].asUInt64());
      EXPECT_EQ(EnumerationToString(vr),
                sample["isEncapsulated"].asBool() ? "OB" : sample["vr"].asString());
    }
  }
}

TEST(DicomStreamReader, VisitsTheSameWhetherAFileArrivesWholeOrByteByByte)
{
  const Json::Value samples = AskPydicom("layout");
  std::size_t visits = 0;
  for (const std::string& name : samples.getMemberNames())
  {
    const std::string file = ReadBytes(GetSamplePath(name));
    const std::vector<std::string> whole = Transcribe(file, file.size());
    // Feeding one byte at a time puts a chunk boundary inside each header and value, so state lost
    // between chunks would change the transcript. On a mismatch EXPECT_TRUE prints the name and
    // not both transcripts.
    EXPECT_TRUE(Transcribe(file, 1) == whole) << name;
    visits += whole.size();
  }
  // Two empty transcripts would be equal as well, so the total shows that there was something to
  // compare.
  EXPECT_GT(visits, 3000u);
}

TEST(DicomStreamReader, VisitsLongElementsTwiceAndRemovesOneByteOfPadding)
{
  const std::string meta =
      LongElement({2, 1}, "OB", "v ") + EXPLICIT_SYNTAX + ShortElement({8, 1}, "SH", "other group");
  // Meta elements are visited once, even in the long form, and an OB keeps its padding. The group
  // 0008 element yields no line although it lies within the group length.
  EXPECT_THAT(Visit(FileWithMeta(meta)),
              ElementsAre("meta 0002,0001 OB [v ]", "meta 0002,0010 UI [1.2.840.10008.1.2.1]",
                          "syntax 1.2.840.10008.1.2.1"));

  // The sizes are 12, 10, 14 and 14 bytes, hence the positions 172, 184, 194, 208 and 222. A long
  // element is announced with an empty value at first and then visited again with its content at
  // the same position. LO and UT lose one byte of padding, while TM and the unsupported VR keep
  // theirs.
  EXPECT_THAT(VisitDataset(EXPLICIT_FILE + ShortElement({8, 1}, "LO", "ab  ") +
                           ShortElement({8, 2}, "TM", "1 ") + LongElement({8, 3}, "UT", "c\0"s) +
                           LongElement({8, 4}, "??", "d ") + ShortElement({8, 5}, "SH", "")),
              ElementsAre("172 0008,0001 LO [ab ]", "184 0008,0002 TM [1 ]", "194 0008,0003 UT []",
                          "194 0008,0003 UT [c]", "208 0008,0004 Not supported []",
                          "208 0008,0004 Not supported [d ]", "222 0008,0005 SH []"));
}

TEST(DicomStreamReader, ReadsABigEndianDatasetAfterLittleEndianMetaInformation)
{
  // The literal is split after \x60 because a hexadecimal escape takes in all hex digits that
  // follow, and the C of CS is one.
  EXPECT_THAT(VisitDataset(FileWithMeta(SyntaxElement("1.2.840.10008.1.2.2\0"s)) +
                           "\x00\x08\x00\x60"
                           "CS\x00\x02MR"s),
              ElementsAre("172 0008,0060 CS [MR] big-endian"));
}

TEST(DicomStreamReader, VisitsNothingInsideSequencesOrFragments)
{
  const std::string icon = LongElement(DICOM_TAG_PIXEL_DATA, "OB", "ab");
  const std::string item = ImplicitElement(ITEM, icon);
  // The undefined-length sequence runs from 172 to 264: 12 of header, 22 of item, 8 + 12 + 8 + 14
  // + 8 for the open item and its content, and 8 of delimiter. The sequence of known length adds
  // 34, so the pixel data starts at 298. Its header, fragment and delimiter take 12 + 22 + 8
  // bytes, which leads to 340. The icons have the pixel data tag too but must not be reported.
  EXPECT_THAT(VisitDataset(EXPLICIT_FILE + LongHeader({8, 1}, "SQ", UNDEFINED) + item + OPEN_ITEM +
                           LongHeader({8, 2}, "SQ", UNDEFINED) + CLOSE_SEQUENCE + icon +
                           CLOSE_ITEM + CLOSE_SEQUENCE + LongElement({8, 3}, "SQ", item) +
                           LongHeader(DICOM_TAG_PIXEL_DATA, "OB", UNDEFINED) + item +
                           CLOSE_SEQUENCE + ShortElement({0x7fe1, 1}, "SH", "ok")),
              ElementsAre("298 7fe0,0010 OB []", "340 7fe1,0001 SH [ok]"));

  // The sequence takes 8 + 8 + 10 + 8 + 8 bytes from 170 on, which puts the next element at 212.
  // Its VR is reported as UN, since an implicit file does not state one, and its padding stays.
  EXPECT_THAT(VisitDataset(IMPLICIT_FILE + EncodeTag({8, 1}) + Encode32(UNDEFINED) + OPEN_ITEM +
                           ImplicitElement({8, 2}, "in") + CLOSE_ITEM + CLOSE_SEQUENCE +
                           ImplicitElement({8, 3}, "a ")),
              ElementsAre("212 0008,0003 UN [a ]"));
}

TEST(DicomStreamReader, DoesNotTakeAStrayItemForTheValueOfTheElementBeforeIt)
{
  // The stray item takes 10 bytes, from 182 to 192. It is passed over without a line, and the
  // patient ID keeps its own value.
  EXPECT_THAT(VisitDataset(EXPLICIT_FILE + ShortElement(DICOM_TAG_PATIENT_ID, "LO", "P1") +
                           ImplicitElement(ITEM, "P2") + ShortElement({0x10, 0x40}, "CS", "F ")),
              ElementsAre("172 0010,0020 LO [P1]", "192 0010,0040 CS [F]"));
}

TEST(DicomStreamReader, StopsForGoodAtATopLevelTagOrWhenTheVisitorSaysSo)
{
  const std::string file = EXPLICIT_FILE + LongHeader({8, 1}, "SQ", UNDEFINED) + CLOSE_SEQUENCE +
                           ShortElement({0x10, 0}, "SH", "") +
                           LongElement(DICOM_TAG_PIXEL_DATA, "OB", "pixels");
  std::istringstream first(file);
  DicomStreamReader untilTag(first);
  StreamTranscript transcript;
  // The header of the stop tag is consumed before the reader stops: 172 + 12 + 8 bytes precede it
  // and its own 8 make 200. The tag itself is not visited, and the second Consume adds nothing
  // although it names no stop tag.
  untilTag.Consume(transcript, {0x10, 0});
  untilTag.Consume(transcript);
  EXPECT_TRUE(untilTag.IsDone());
  EXPECT_EQ(untilTag.GetProcessedBytes(), 200u);
  EXPECT_EQ(transcript.GetLines().back(), "syntax 1.2.840.10008.1.2.1");

  std::istringstream second(file);
  DicomStreamReader untilPixels(second);
  DicomStreamReader::PixelDataVisitor visitor;
  untilPixels.Consume(visitor);
  EXPECT_TRUE(untilPixels.IsDone());
  // The visitor ends the reading at the header of the pixel data, so the 6 bytes of its value stay
  // unread.
  EXPECT_EQ(untilPixels.GetProcessedBytes(), file.size() - 6);
}

TEST(DicomStreamReader, RefusesMalformedFiles)
{
  const char* noSyntax = "DICOM file meta-header without transfer syntax UID";
  const char* tooLong = "DICOM meta-header tag length exceeds available data";
  // Several cases miss a size by one byte: 7 bytes where the shortest header takes 8, 27 of the 28
  // bytes of the syntax element, and 11 of the 12 bytes of a long header. A syntax stored as UT
  // counts as absent. Delimiters are refused outside a sequence, and so is a sequence delimiter
  // that has a length.
  const std::pair<std::string, const char*> cases[] = {
      {std::string(200, 'x'), ""},
      {FilePrefix() + ShortElement({2, 1}, "UL", Encode32(0)), ""},
      {FileWithMeta(""), noSyntax},
      {FileWithMeta(LongElement(DICOM_TAG_TRANSFER_SYNTAX_UID, "UT", "1.2.840.10008.1.2")),
       noSyntax},
      {FileWithMeta("7 bytes"), ""},
      {FileWithMeta(EXPLICIT_SYNTAX.substr(0, 27)), tooLong},
      {FileWithMeta(LongHeader({2, 1}, "OB", UNDEFINED)), tooLong},
      {FileWithMeta(LongHeader({2, 1}, "OB", 0).substr(0, 11)),
       "Invalid DICOM File: Unable to parse Meta Header"},
      {FileWithMeta(EXPLICIT_SYNTAX + LongHeader({2, 1}, "OB", 0, 1)), ""},
      {EXPLICIT_FILE + LongHeader({8, 1}, "OB", 0, 1), ""},
      {EXPLICIT_FILE + CLOSE_ITEM, ""},
      {EXPLICIT_FILE + CLOSE_SEQUENCE, ""},
      {EXPLICIT_FILE + LongHeader({8, 1}, "SQ", UNDEFINED) + ImplicitElement({0xfffe, 0xe0dd}, "x"),
       ""},
  };
  for (const auto& fault : cases)
  {
    EXPECT_RAISES(Visit(fault.first), ErrorCode_BadFileFormat, fault.second) << &fault - cases;
  }
  // A well-formed but unknown syntax has its own error code, and the padding space is gone from
  // the message.
  EXPECT_RAISES(Visit(FileWithMeta(SyntaxElement("1.2.3 "))), ErrorCode_NotImplemented,
                "Unsupported transfer syntax: 1.2.3");
  EXPECT_RAISES(Visit(FileWithMeta(LongHeader({2, 1}, "XX", 0))), ErrorCode_ParameterOutOfRange);
}

TEST(DicomStreamReader, FindsNoPixelDataInAFileCutBeforeIt)
{
  // The header claims almost 4 GB and no pixel byte follows, so the lookup can succeed from the
  // header alone.
  const std::string file = EXPLICIT_FILE + ShortElement({8, 1}, "SH", "ab") +
                           LongHeader(DICOM_TAG_PIXEL_DATA, "OF", 0xfffffff0);
  uint64_t offset = 7;
  ValueRepresentation vr = ValueRepresentation_Date;
  EXPECT_FALSE(DicomStreamReader::LookupPixelDataOffset(offset, vr, nullptr, 0));
  for (std::size_t size = 0; size < file.size(); size++)
  {
    EXPECT_FALSE(DicomStreamReader::LookupPixelDataOffset(offset, vr, file.data(), size)) << size;
  }
  // The starting values are still there, so a failed lookup writes to neither output.
  EXPECT_TRUE(offset == 7 && vr == ValueRepresentation_Date);

  EXPECT_TRUE(DicomStreamReader::LookupPixelDataOffset(offset, vr, file));
  // This is where the element begins (172 + 10), not where its value begins.
  EXPECT_EQ(offset, 182u);
  EXPECT_EQ(vr, ValueRepresentation_OtherFloat);
}
