/*
 * Checks DicomMap as a container, from setting and reading values through number parsing to
 * merging, extracting and removing, and then two rules built on its content: the VR of pixel data
 * and the message about missing identifiers. The tests build a small map, run an operation and
 * compare its result or the text that Describe gives for the map. Values come in four kinds (null,
 * text, binary, sequence), and much of what is checked is how an operation treats each kind.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
std::unique_ptr<DicomMap> MakeMapOfEveryKind()
{
  auto map = std::make_unique<DicomMap>();
  map->SetNullValue(1, 1);
  map->SetValue(1, 2, "text", false);
  map->SetValue(1, 3, "12", true);
  map->SetSequenceValue({1, 4}, Json::arrayValue);
  return map;
}
}  // namespace

TEST(DicomMap, HoldsTheLastValueSetForATag)
{
  DicomMap map;
  EXPECT_FALSE(map.HasTag(1, 2));
  EXPECT_EQ(map.TestAndGetValue(1, 2), nullptr);
  EXPECT_RAISES(map.GetValue(1, 2), ErrorCode_InexistentTag);

  // A null value still makes the tag present, unlike a tag that was not set.
  map.SetNullValue({1, 2});
  EXPECT_TRUE(map.HasTag(1, 2));
  map.SetValue(1, 2, DicomValue("last", false));
  // The new value comes from the very entry being replaced, so replacing it must not lose the
  // content.
  map.SetValue({1, 2}, map.GetValue(1, 2));
  // Sequence content has to be a JSON array. The refused object leaves the earlier value in place,
  // as Describe shows.
  EXPECT_RAISES(map.SetSequenceValue({1, 2}, Json::objectValue), ErrorCode_BadParameterType);
  EXPECT_EQ(Describe(map), "0001,0002=last");
}

TEST(DicomMap, LooksUpTexts)
{
  const auto map = MakeMapOfEveryKind();
  map->SetValue(1, 5, "A\\B\\A", false);

  std::set<std::string> values = {"stale"};
  // Splitting at the backslashes gives A, B and A again, so the set ends with two texts and
  // without the stale one. The failed lookup of a binary value below then leaves the set as it is.
  EXPECT_TRUE(map->LookupStringValues(values, {1, 5}, false));
  EXPECT_FALSE(map->LookupStringValues(values, {1, 3}, false));
  EXPECT_EQ(values, (std::set<std::string>{"A", "B"}));

  EXPECT_EQ(map->GetStringValue({1, 3}, "default", true), "12");
  EXPECT_EQ(map->GetStringValue({1, 3}, "default", false), "default");
  EXPECT_EQ(map->GetStringValue({9, 9}, "default", true), "default");
}

TEST(DicomMap, ParsesEachTypeOfNumber)
{
  const auto map = MakeMap({{{1, 1}, " -5 "}, {{1, 2}, "5000000000"}, {{1, 3}, "1.5\\2"}});
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  uint64_t u64 = 0;
  float single = 0;
  double real = 0;
  EXPECT_TRUE(map->ParseInteger32(i32, {1, 1}) && i32 == -5);
  EXPECT_TRUE(map->ParseInteger64(i64, {1, 2}) && i64 == 5000000000);
  EXPECT_TRUE(map->ParseUnsignedInteger64(u64, {1, 2}) && u64 == 5000000000);
  EXPECT_TRUE(map->ParseFloat(single, {1, 1}) && single == -5);
  // ParseFirstFloat takes the part before the backslash, whereas ParseFloat refuses the same value
  // below because it has two parts.
  EXPECT_TRUE(map->ParseFirstFloat(single, {1, 3}) && single == 1.5);
  EXPECT_TRUE(map->ParseDouble(real, {1, 2}) && real == 5e9);
  // 5000000000 exceeds 4294967295, the largest unsigned 32-bit number, so it parses at 64 bits and
  // is refused here.
  EXPECT_FALSE(map->ParseUnsignedInteger32(u32, {1, 2}));
  EXPECT_FALSE(map->ParseFloat(single, {1, 3}));
  EXPECT_FALSE(map->ParseDouble(real, {9, 9}));
}

TEST(DicomMap, MergingKeepsExistingValuesButCopyingATagDoesNot)
{
  const auto map = MakeMap({{{1, 1}, "mine"}});
  const auto other = MakeMap({{{1, 1}, "theirs"}, {{1, 2}, "new"}});
  map->Merge(*other);
  EXPECT_EQ(Describe(*map), "0001,0001=mine; 0001,0002=new");

  EXPECT_TRUE(map->CopyTagIfExists(*other, {1, 1}));
  EXPECT_FALSE(map->CopyTagIfExists(*other, {1, 3}));
  EXPECT_EQ(Describe(*map), "0001,0001=theirs; 0001,0002=new");
}

TEST(DicomMap, ExtractsAndRemovesByTagAndByKind)
{
  const auto map = MakeMapOfEveryKind();
  DicomMap result;
  map->ExtractSequences(result);
  EXPECT_EQ(Describe(result), "0001,0004 sequence");
  // ExtractTags replaces what the result held: the sequence from the call above is gone. The
  // absent (0009,0009) is skipped without an error.
  map->ExtractTags(result, {{1, 1}, {1, 3}, {9, 9}});
  EXPECT_EQ(Describe(result), "0001,0001 null; 0001,0003 binary=12");

  const auto clone = map->Clone();
  // The null value goes together with the binary one, as the expected text shows.
  clone->RemoveBinaryTags();
  EXPECT_EQ(Describe(*clone), "0001,0002=text; 0001,0004 sequence");

  result.Assign(*map);
  result.RemoveSequences();
  result.RemoveTags({{1, 1}, {9, 9}});
  EXPECT_EQ(Describe(result), "0001,0002=text; 0001,0003 binary=12");
  EXPECT_EQ(map->GetSize(), 4u);
}

TEST(DicomMap, LosesNothingWhenCopiedOntoItself)
{
  const auto map = MakeMap({{DICOM_TAG_PATIENT_ID, "P1"}, {DICOM_TAG_ROWS, "8"}});
  map->Assign(*map);
  map->Merge(*map);
  // Source and target are one object here, so clearing the target before reading the source would
  // lose both values. ExtractMainDicomTags then drops Rows, which is not a main tag.
  map->ExtractTags(*map, {DICOM_TAG_PATIENT_ID, DICOM_TAG_ROWS});
  EXPECT_EQ(map->GetSize(), 2u);
  map->ExtractMainDicomTags(*map);
  EXPECT_EQ(Describe(*map), "0010,0020=P1");
}

TEST(DicomMap, GuessesTheVrOfPixelDataFromTheSyntaxAndTheDepth)
{
  const DicomMap unknown;
  const auto deep = MakeMap({{DICOM_TAG_BITS_ALLOCATED, "16"}});
  constexpr auto OB = ValueRepresentation_OtherByte;
  constexpr auto OW = ValueRepresentation_OtherWord;
  // The depth matters for the two explicit syntaxes that are not deflated, where 16 bits turn OB
  // into OW. The implicit syntax gives OW and the deflated one OB in both columns.
  for (const auto& [syntax, forUnknown, forDeep] :
       {std::tuple(DicomTransferSyntax_LittleEndianImplicit, OW, OW),
        std::tuple(DicomTransferSyntax_LittleEndianExplicit, OB, OW),
        std::tuple(DicomTransferSyntax_BigEndianExplicit, OB, OW),
        std::tuple(DicomTransferSyntax_DeflatedLittleEndianExplicit, OB, OB)})
  {
    SCOPED_TRACE(syntax);
    EXPECT_EQ(unknown.GuessPixelDataValueRepresentation(syntax), forUnknown);
    EXPECT_EQ(deep->GuessPixelDataValueRepresentation(syntax), forDeep);
  }
}

TEST(DicomMap, NamesTheMissingIdentifiers)
{
  DicomMap map;
  EXPECT_EQ(map.FormatMissingTagsForStore(),
            "Store has failed because all the required tags (PatientID, StudyInstanceUID, "
            "SeriesInstanceUID, SOPInstanceUID) are missing (is it a DICOMDIR file?)");

  map.SetValue(DICOM_TAG_PATIENT_ID, "P1", false);
  // A null identifier does not count as missing: it is listed as (null) beside those that have a
  // value.
  map.SetNullValue(DICOM_TAG_SERIES_INSTANCE_UID);
  EXPECT_EQ(map.FormatMissingTagsForStore(),
            "Store has failed because required tags (StudyInstanceUID, SOPInstanceUID) are missing "
            "for the following instance: PatientID=P1, SeriesInstanceUID=(null)");

  // A sequence has no text to put into the message, so the call raises instead of formatting.
  map.SetSequenceValue(DICOM_TAG_SOP_INSTANCE_UID, Json::arrayValue);
  EXPECT_RAISES(map.FormatMissingTagsForStore(), ErrorCode_BadParameterType);
}
