/*
 * Checks the identifiers that are derived by hashing the patient ID and the UIDs of a dataset. The
 * hasher takes them from a map or as four strings, and each level hashes its own identifier after
 * those of its parents, joined by "|". A change in this scheme would give known instances new
 * identifiers.
 */
#include "Sources/DicomFormat/DicomInstanceHasher.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
// The series UID keeps its padding space, so trimming it before hashing would change the digests
// below.
const Texts UIDS = {{DICOM_TAG_STUDY_INSTANCE_UID, "1.1"},
                    {DICOM_TAG_SERIES_INSTANCE_UID, "1.2 "},
                    {DICOM_TAG_SOP_INSTANCE_UID, "1.3"}};
}  // namespace

// The digests come from Python's hashlib, for "P1", "P1|1.1", "P1|1.1|1.2 " and so on.
TEST(DicomInstanceHasher, HashesTheIdentifiersDownToEachLevelAsStored)
{
  const DicomInstanceHasher hasher(*MakeMap(UIDS, {{DICOM_TAG_PATIENT_ID, "P1"}}));
  EXPECT_EQ(std::tuple(hasher.GetPatientId(), hasher.GetStudyUid(), hasher.GetSeriesUid(),
                       hasher.GetInstanceUid()),
            std::tuple("P1", "1.1", "1.2 ", "1.3"));
  EXPECT_EQ(hasher.HashInstance(), "833c1ae7-c3a6afde-6dd7a511-47d5c6e6-dd2adc84");
  EXPECT_EQ(hasher.HashSeries(), "c51014d9-f1922cdf-72f38f5f-ced50d3e-3fd3feeb");
  EXPECT_EQ(hasher.HashStudy(), "05dd1389-80e31767-45f14f36-1a951214-181fdc17");
  EXPECT_EQ(hasher.HashPatient(), "bdaf1eca-33d4619e-80e8ca68-9a1b74a4-febbbb29");
  EXPECT_EQ(hasher.HashInstance(), DicomInstanceHasher("P1", "1.1", "1.2 ", "1.3").HashInstance());
}

TEST(DicomInstanceHasher, AnAbsentPatientCountsAsTheEmptyText)
{
  const DicomInstanceHasher hasher(*MakeMap(UIDS));
  // This is the well-known SHA-1 of empty input, cut into five groups of eight digits.
  EXPECT_EQ(hasher.HashPatient(), "da39a3ee-5e6b4b0d-3255bfef-95601890-afd80709");
  EXPECT_EQ(hasher.HashStudy(), "b01e9189-f5724fc8-c307f28e-891a4d10-55c02390");
}

TEST(DicomInstanceHasher, NeedsEveryUid)
{
  for (const auto& [tag, uid] : UIDS)
  {
    SCOPED_TRACE(uid);
    // The three states of a UID have separate errors: empty, then null, then absent.
    const auto map = MakeMap(UIDS, {{tag, ""}});
    EXPECT_RAISES(DicomInstanceHasher{*map}, ErrorCode_BadFileFormat,
                  "missing StudyInstanceUID, SeriesInstanceUID or SOPInstanceUID");
    map->SetNullValue(tag);
    EXPECT_RAISES(DicomInstanceHasher{*map}, ErrorCode_BadParameterType);
    map->Remove(tag);
    EXPECT_RAISES(DicomInstanceHasher{*map}, ErrorCode_InexistentTag);
  }
}
