/*
 * Checks the registry of main DICOM tags, which assigns tags to the patient, study, series and
 * instance levels, and the map methods that extract, merge and dump by level. The registry is
 * static, so a tag added in one test would be visible in the next; the fixture resets it after
 * each test. Signatures are the sorted tags of a level joined by semicolons, which makes them a
 * compact way to compare its whole content. The last test changes the registry from a second
 * thread while the first one reads it.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

#include <boost/algorithm/string/replace.hpp>

#include <thread>

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
constexpr char PATIENT_SIGNATURE[] = "0010,0010;0010,0020;0010,0030;0010,0040;0010,1000";

// Tests that add tags must use this fixture, or their additions would stay in the process-wide
// registry.
class MainDicomTags : public testing::Test
{
protected:
  void TearDown() override { DicomMap::ResetDefaultMainDicomTags(); }
};
}  // namespace

TEST_F(MainDicomTags, AResetRestoresTheSignaturesThatArchivesHold)
{
  // The older signatures are spelled out and not computed, because they are compared with stored
  // text: a changed order or letter case would no longer match.
  std::map<ResourceType, std::string> signatures = {
      {ResourceType_Patient, PATIENT_SIGNATURE},
      {ResourceType_Study, "0008,0020;0008,0030;0008,0050;0008,0080;0008,0090;0008,1030;0020,000d;"
                           "0020,0010;0032,1032;0032,1060"},
      {ResourceType_Series,
       "0008,0021;0008,0031;0008,0060;0008,0070;0008,1010;0008,103e;0008,1070;0018,0010;0018,0015;"
       "0018,0024;0018,1030;0018,1090;0018,1400;0020,000e;0020,0011;0020,0037;0020,0105;0020,1002;"
       "0040,0254;0054,0081;0054,0101;0054,1000"},
      {ResourceType_Instance, "0008,0012;0008,0013;0008,0018;0020,0012;0020,0013;0020,0032;"
                              "0020,0037;0020,0100;0020,4000;0028,0008;0054,1330"},
  };
  for (const auto& [level, signature] : signatures)
  {
    // The extra tag gives the reset something to undo at each level.
    DicomMap::AddMainDicomTag(DICOM_TAG_ROWS, level);
    DicomMap::ResetDefaultMainDicomTags();
    EXPECT_EQ(DicomMap::GetDefaultMainDicomTagsSignatureFrom1_11(level), signature);
  }
  EXPECT_FALSE(DicomMap::IsMainDicomTag(DICOM_TAG_ROWS));

  // The current defaults are the older ones plus a few tags. They are inserted at their sorted
  // place, since the signature is ordered by tag and not by time of addition.
  boost::replace_first(signatures[ResourceType_Study], "0008,0090", "0008,0090;0008,0201");
  boost::replace_first(signatures[ResourceType_Series], "0008,0070", "0008,0070;0008,0201");
  boost::replace_first(signatures[ResourceType_Series], "0040,0254",
                       "0040,0244;0040,0245;0040,0254;0040,0275");
  for (const auto& [level, signature] : signatures)
  {
    EXPECT_EQ(DicomMap::GetMainDicomTagsSignature(level), signature);
  }
}

TEST_F(MainDicomTags, AnAddedTagJoinsItsLevelOnly)
{
  DicomMap::AddMainDicomTag({0x0009, 0x00ab}, ResourceType_Patient);
  EXPECT_TRUE(DicomMap::IsMainDicomTag({0x0009, 0x00ab}));
  EXPECT_TRUE(DicomMap::IsMainDicomTag({0x0009, 0x00ab}, ResourceType_Patient));
  EXPECT_FALSE(DicomMap::IsMainDicomTag({0x0009, 0x00ab}, ResourceType_Study));
  // Group 0009 sorts before 0010, so the added tag comes first, in lower-case hexadecimal.
  EXPECT_EQ(DicomMap::GetMainDicomTagsSignature(ResourceType_Patient),
            std::string("0009,00ab;") + PATIENT_SIGNATURE);
  // The older signature is fixed and must not follow additions.
  EXPECT_EQ(DicomMap::GetDefaultMainDicomTagsSignatureFrom1_11(ResourceType_Patient),
            PATIENT_SIGNATURE);
}

TEST_F(MainDicomTags, RefusesATagThatTheLevelHasAlready)
{
  EXPECT_RAISES(DicomMap::AddMainDicomTag({0x0008, 0x0201}, ResourceType_Study),
                ErrorCode_MainDicomTagsMultiplyDefined, "0008,0201 is already defined");
  // The study level refuses the patient ID although, as the next check shows, it does not report
  // it as its own tag. The series level has no such restriction.
  EXPECT_RAISES(DicomMap::AddMainDicomTag(DICOM_TAG_PATIENT_ID, ResourceType_Study),
                ErrorCode_MainDicomTagsMultiplyDefined);
  EXPECT_FALSE(DicomMap::IsMainDicomTag(DICOM_TAG_PATIENT_ID, ResourceType_Study));
  EXPECT_NO_THROW(DicomMap::AddMainDicomTag(DICOM_TAG_PATIENT_ID, ResourceType_Series));
}

TEST_F(MainDicomTags, RefusesAnUnknownLevel)
{
  // The value is outside the four levels, so there is no tag set to look up.
  const auto level = ResourceType(5);
  DicomMap map;
  EXPECT_RAISES(DicomMap::AddMainDicomTag(DICOM_TAG_ROWS, level), ErrorCode_InternalError);
  EXPECT_RAISES(DicomMap::GetMainDicomTagsSignature(level), ErrorCode_InternalError);
  EXPECT_RAISES(DicomMap().ExtractResourceInformation(map, level), ErrorCode_InternalError);
}

TEST_F(MainDicomTags, AreExtractedAndMergedByLevel)
{
  const auto dataset = MakeMap({{DICOM_TAG_PATIENT_ID, "P"},
                                {DICOM_TAG_STUDY_ID, "S"},
                                {DICOM_TAG_STUDY_DATE, "D"},
                                {DICOM_TAG_MODALITY, "CT"},
                                {DICOM_TAG_INSTANCE_NUMBER, "1"},
                                {DICOM_TAG_ROWS, "8"}});
  DicomMap map;
  map.ExtractMainDicomTags(*dataset);
  // Five of the six tags belong to some level; the rows belong to none and are dropped.
  EXPECT_EQ(map.GetSize(), 5u);
  EXPECT_TRUE(map.HasOnlyMainDicomTags());
  EXPECT_FALSE(dataset->HasOnlyMainDicomTags());

  // Each extraction replaces the content of the target, so the tags of the level before are gone
  // in the next text.
  dataset->ExtractPatientInformation(map);
  EXPECT_EQ(Describe(map), "0010,0020=P");
  dataset->ExtractStudyInformation(map);
  EXPECT_EQ(Describe(map), "0008,0020=D; 0020,0010=S");
  dataset->ExtractSeriesInformation(map);
  EXPECT_EQ(Describe(map), "0008,0060=CT");
  dataset->ExtractInstanceInformation(map);
  // Merging fills gaps only: "mine" survives, the study date is added, and the instance number
  // from the extraction stays.
  map.SetValue(DICOM_TAG_STUDY_ID, "mine", false);
  map.MergeMainDicomTags(*dataset, ResourceType_Study);
  EXPECT_EQ(Describe(map), "0008,0020=D; 0020,0010=mine; 0020,0013=1");
}

TEST_F(MainDicomTags, OnlyTheirTextsAreDumped)
{
  const auto map = MakeMap({{DICOM_TAG_PATIENT_ID, "P1"}, {DICOM_TAG_MODALITY, "CT"}});
  // The null name and the binary sex are patient tags too, but have no text to dump, so they are
  // left out without an error.
  map->SetNullValue(DICOM_TAG_PATIENT_NAME);
  map->SetValue(DICOM_TAG_PATIENT_SEX, "F", true);
  map->SetSequenceValue(DICOM_TAG_REQUEST_ATTRIBUTES_SEQUENCE, Json::arrayValue);

  Json::Value dump = "stale";
  map->DumpMainDicomTags(dump, ResourceType_Patient);
  EXPECT_EQ(dump, ParseJson(R"({"0010,0020": "P1"})"));
  // The sequence set above belongs to the series level, where it raises an error instead of being
  // skipped.
  EXPECT_RAISES(map->DumpMainDicomTags(dump, ResourceType_Series), ErrorCode_BadParameterType);
}

TEST_F(MainDicomTags, AReaderNeverSeesHalfAChange)
{
  std::thread writer(
      []
      {
        // Each round adds a tag and then rebuilds the defaults, so a reader without locking could
        // meet a partly filled registry.
        for (int i = 0; i < 50; i++)
        {
          DicomMap::AddMainDicomTag(DICOM_TAG_ROWS, ResourceType_Instance);
          DicomMap::ResetDefaultMainDicomTags();
        }
      });
  for (int i = 0; i < 500; i++)
  {
    std::set<DicomTag> tags;
    DicomMap::GetAllMainDicomTags(tags);
    // The writer may have added this tag at the moment of the copy, so it is removed before
    // counting.
    tags.erase(DICOM_TAG_ROWS);
    // The levels hold 5 + 11 + 26 + 11 = 53 tags. 0008,0201 and 0020,0037 each occur at two
    // levels, which leaves 51 in the set.
    EXPECT_EQ(tags.size(), 51u);
    EXPECT_TRUE(DicomMap::IsMainDicomTag(DICOM_TAG_SOP_INSTANCE_UID, ResourceType_Instance));
    EXPECT_EQ(DicomMap::GetMainDicomTagsSignature(ResourceType_Patient), PATIENT_SIGNATURE);
  }
  // The writer must be finished before the fixture resets the registry, and destroying a thread
  // that is still joinable would end the program.
  writer.join();
}
