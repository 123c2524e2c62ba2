/*
 * Checks the static DicomMap queries that classify tags as computed or meta information, and the
 * templates that fill a map with the keys of a find request. The classifiers take a tag or a set
 * of tags, with or without a resource level. The templates write into a map owned by the caller,
 * which the last test passes on from one level to the next.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;
using namespace Tessark::Testing;

TEST(DicomMapQueries, AComputedTagBelongsToOneLevelAtMost)
{
  // Zero lies below the levels that the loop visits, so a tag marked NONE must be refused at each
  // of them, although it counts as computed when no level is given.
  constexpr int NONE = 0;
  const std::map<DicomTag, int> levels = {
      {{0x0020, 0x1200}, 1},    {{0x0020, 0x1202}, 1},    {{0x0020, 0x1204}, 1},
      {{0x0008, 0x0061}, 2},    {{0x0008, 0x0062}, 2},    {{0x0020, 0x1206}, 2},
      {{0x0020, 0x1208}, 2},    {{0x0020, 0x1209}, 3},    {{0x0008, 0x0056}, 4},
      {{0x0008, 0x1190}, NONE}, {{0x0008, 0x0054}, NONE},
  };
  for (const auto& [tag, home] : levels)
  {
    SCOPED_TRACE(tag.Format());
    EXPECT_TRUE(DicomMap::HasOnlyComputedTags({tag}));
    for (int level = ResourceType_Patient; level <= ResourceType_Instance; level++)
    {
      // DICOM_TAG_ROWS is not computed, so this also shows that one computed tag in the set is
      // enough.
      EXPECT_EQ(DicomMap::HasComputedTags({tag, DICOM_TAG_ROWS}, ResourceType(level)),
                level == home);
    }
  }
  EXPECT_RAISES(DicomMap::IsComputedTag(DICOM_TAG_ROWS, ResourceType(5)),
                ErrorCode_ParameterOutOfRange);
}

TEST(DicomMapQueries, ClassifiesSetsOfTags)
{
  const std::set<DicomTag> mixed = {DICOM_TAG_RETRIEVE_URL, DICOM_TAG_TRANSFER_SYNTAX_UID};
  EXPECT_TRUE(DicomMap::HasComputedTags(mixed));
  EXPECT_TRUE(DicomMap::HasMetaInformationTags(mixed));
  EXPECT_FALSE(DicomMap::HasOnlyComputedTags(mixed));
  // An empty set gives false, not the vacuous truth that a plain loop over its tags would yield.
  EXPECT_FALSE(DicomMap::HasOnlyComputedTags({}));
  EXPECT_FALSE(DicomMap::HasComputedTags({DICOM_TAG_ROWS}));
  EXPECT_FALSE(DicomMap::HasMetaInformationTags({DICOM_TAG_ROWS}));
}

TEST(DicomMapQueries, AFindTemplateReplacesTheMapByEmptyKeys)
{
  DicomMap map;
  DicomMap::SetupFindInstanceTemplate(map);
  EXPECT_EQ(Describe(map), "0008,0012=; 0008,0013=; 0008,0018=; 0008,0050=; 0010,0020=; "
                           "0020,000d=; 0020,000e=; 0020,0012=; 0020,0013=; 0020,0032=; "
                           "0020,0037=; 0020,0100=; 0020,4000=; 0028,0008=; 0054,1330=");
  // The map is not cleared in between: keys such as (0008,0012) from the instance template must be
  // gone after this call.
  DicomMap::SetupFindSeriesTemplate(map);
  EXPECT_EQ(Describe(map), "0008,0021=; 0008,0031=; 0008,0050=; 0008,0060=; 0008,103e=; "
                           "0008,1070=; 0010,0020=; 0018,0015=; 0018,1030=; 0020,000d=; "
                           "0020,000e=; 0020,0011=; 0040,0254=");
  DicomMap::SetupFindStudyTemplate(map);
  EXPECT_EQ(Describe(map), "0008,0020=; 0008,0030=; 0008,0050=; 0008,0090=; 0008,1030=; "
                           "0010,0020=; 0020,000d=; 0020,0010=");
  DicomMap::SetupFindPatientTemplate(map);
  EXPECT_EQ(Describe(map), "0010,0010=; 0010,0020=; 0010,0030=; 0010,0040=; 0010,1000=");
}
