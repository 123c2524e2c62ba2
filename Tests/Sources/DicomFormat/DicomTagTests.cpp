/*
 * Checks DicomTag: its ordering, the rules for private tags, formatting, hexadecimal parsing, the
 * sets of tags per module, and the named constants, which a Python script compares with a
 * dictionary. Apart from that script, the tests work on small literal tags. Parsing and module
 * lookup write into an argument of the caller, so the tests also look at what a failed call leaves
 * there.
 */
#include "Sources/DicomFormat/DicomTag.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <iomanip>
#include <sstream>
#include <tuple>

namespace Tessark::Testing
{
namespace
{
static_assert(DICOM_TAG_PIXEL_DATA.GetGroup() == 0x7FE0 &&
              DICOM_TAG_PIXEL_DATA.GetElement() == 0x10);

TEST(DicomTag, OrdersByGroupThenElement)
{
  const DicomTag ascending[] = {
      {0x0008, 0x0001}, {0x0008, 0xFFFF}, {0x0009, 0x0000}, {0xFFFE, 0x0000}};
  for (const DicomTag& a : ascending)
  {
    for (const DicomTag& b : ascending)
    {
      // The array is in ascending order, so comparing the addresses of two entries gives the
      // expected answer for the tags themselves. The pair (0008,ffff) and (0009,0000) shows that
      // the group outweighs the element.
      EXPECT_EQ(std::tuple(a<b, a <= b, a> b, a >= b, a == b, a != b),
                std::tuple(&a<&b, &a <= &b, &a> & b, &a >= &b, &a == &b, &a != &b))
          << a.Format() << " and " << b.Format();
    }
  }
}

TEST(DicomTag, KnowsPrivateTagsAndTheirCreators)
{
  EXPECT_TRUE(DicomTag(0x0009, 0x1000).IsPrivate());
  EXPECT_FALSE(DicomTag(0x0008, 0x1001).IsPrivate());
  // Creators sit in an odd group at elements 0010 to 00ff; the tests take both ends and the
  // neighbours 000f and 0100.
  EXPECT_TRUE(DicomTag(0x0009, 0x0010).IsPrivateCreator());
  EXPECT_TRUE(DicomTag(0x0009, 0x00FF).IsPrivateCreator());
  EXPECT_FALSE(DicomTag(0x0009, 0x000F).IsPrivateCreator());
  EXPECT_FALSE(DicomTag(0x0009, 0x0100).IsPrivateCreator());
  EXPECT_FALSE(DicomTag(0x0008, 0x0010).IsPrivateCreator());
}

TEST(DicomTag, FormatsInLowerCaseWhateverTheStreamsFlags)
{
  EXPECT_EQ(DicomTag(0, 0xFFFF).Format(), "0000,ffff");

  std::ostringstream stream;
  stream << std::uppercase << std::showbase;
  // The number written afterwards detects leaked stream state: it must come out as 16 in decimal
  // padded with a space, where hexadecimal with these flags would give 0X10 and a zero fill would
  // give 016.
  DICOM_TAG_PIXEL_DATA.FormatStream(stream) << std::setw(3) << 16;
  EXPECT_EQ(stream.str(), "(7fe0,0010) 16");
}

TEST(DicomTag, ParsesItsThreeFormsAndNothingElse)
{
  for (const char* text : {"7fe0,001a", "7FE0-001A", "7Fe0001a"})
  {
    DicomTag tag(0, 0);
    EXPECT_TRUE(DicomTag::ParseHexadecimal(tag, text)) << text;
    EXPECT_EQ(tag.Format(), "7fe0,001a");
  }
  // A lenient number parser would accept parts such as 0x10, +010 or -020, so these texts require
  // four plain hex digits on each side. A refused text leaves the tag unchanged.
  for (const char* text :
       {"", "(0010,0020)", "0010;0020", "0010,002", "0010,002g", "001g,0020", " 00100020",
        "00100020 ", "001000020", "0x10,0020", "+010,0020", "0010--020"})
  {
    DicomTag tag(1, 2);
    EXPECT_FALSE(DicomTag::ParseHexadecimal(tag, text)) << text;
    EXPECT_EQ(tag.Format(), "0001,0002");
  }
}

TEST(DicomTag, AddsTheTagsOfAModuleToThoseAlreadyThere)
{
  const std::tuple<DicomModule, std::size_t, DicomTag> modules[] = {
      {DicomModule_Patient, 24, DICOM_TAG_PATIENT_ID},
      {DicomModule_Study, 17, DICOM_TAG_STUDY_INSTANCE_UID},
      {DicomModule_Series, 27, DICOM_TAG_SERIES_INSTANCE_UID},
      {DicomModule_Instance, 22, DICOM_TAG_SOP_INSTANCE_UID},
  };
  for (const auto& [module, count, member] : modules)
  {
    std::set<DicomTag> tags = {DICOM_TAG_PIXEL_DATA, member};
    DicomTag::AddTagsForModule(tags, module);
    EXPECT_RAISES(DicomTag::AddTagsForModule(tags, DicomModule_Image),
                  ErrorCode_ParameterOutOfRange);
    // The member was in the set beforehand and is not counted twice, so just the pixel data tag
    // comes on top: 24 + 1 = 25 for the patient module. The refused image module has added
    // nothing.
    EXPECT_EQ(tags.size(), count + 1) << module;
  }
}

TEST(DicomTag, NamedTagsAgreeWithTheDictionaryButForTwoPlurals)
{
  // The comparison covers the whole output, so one more reported name fails the test, as does the
  // loss of either line.
  EXPECT_EQ(RunPython("Sources/DicomFormat/check_named_tags.py"),
            "OPERATOR_NAME OperatorsName\n"
            "PER_FRAME_FUNCTIONAL_GROUP_SEQUENCE PerFrameFunctionalGroupsSequence\n");
}
}  // namespace
}  // namespace Tessark::Testing
