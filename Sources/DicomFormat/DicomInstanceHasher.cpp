/*
 * Turns the identifiers of an instance into one hash per level. Both constructors go through
 * Setup, which checks and copies the identifiers; the hash methods later read those copies and
 * keep their results in mutable members. Each level is hashed together with the identifiers above
 * it, so the same series UID under two patients gives two different inputs.
 */
#include "Sources/DicomFormat/DicomInstanceHasher.h"

#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <vector>

namespace Tessark
{
namespace
{
// An empty cache means "not computed yet", which works because a SHA-1 text is never empty. The
// order of the identifiers is part of the result: patient "P1" and study "1.2" are hashed as
// "P1|1.2". The returned reference is to the cache itself, so it lives no longer than the hasher.
template <typename... Texts>
const std::string& HashOnce(std::string& cache, const Texts&... identifiers)
{
  if (cache.empty())
  {
    std::string joined;
    Toolbox::JoinStrings(joined, std::vector<std::string>{identifiers...}, "|");
    Toolbox::ComputeSHA1(cache, joined);
  }
  return cache;
}
}  // namespace

DicomInstanceHasher::DicomInstanceHasher(const std::string& patientId, const std::string& studyUid,
                                         const std::string& seriesUid,
                                         const std::string& instanceUid)
{
  Setup(patientId, studyUid, seriesUid, instanceUid);
}

DicomInstanceHasher::DicomInstanceHasher(const DicomMap& map)
{
  const std::string& instanceUid = map.GetValue(DICOM_TAG_SOP_INSTANCE_UID).GetContent();
  const std::string& seriesUid = map.GetValue(DICOM_TAG_SERIES_INSTANCE_UID).GetContent();
  const std::string& studyUid = map.GetValue(DICOM_TAG_STUDY_INSTANCE_UID).GetContent();
  const DicomValue* patientId = map.TestAndGetValue(DICOM_TAG_PATIENT_ID);
  // An absent patient identifier becomes the empty text, whereas an absent UID has already raised
  // in GetValue.
  Setup(patientId == nullptr ? "" : patientId->GetContent(), studyUid, seriesUid, instanceUid);
}

// Does not clear the cached hashes, so it must run before any of them is computed, as it does from
// the constructors.
void DicomInstanceHasher::Setup(const std::string& patientId, const std::string& studyUid,
                                const std::string& seriesUid, const std::string& instanceUid)
{
  if (studyUid.empty() || seriesUid.empty() || instanceUid.empty())
  {
    throw TessarkException(ErrorCode_BadFileFormat,
                           "missing StudyInstanceUID, SeriesInstanceUID or SOPInstanceUID");
  }
  patientId_ = patientId;
  studyUid_ = studyUid;
  seriesUid_ = seriesUid;
  instanceUid_ = instanceUid;
}

const std::string& DicomInstanceHasher::HashPatient() const
{
  return HashOnce(patientHash_, patientId_);
}

const std::string& DicomInstanceHasher::HashStudy() const
{
  return HashOnce(studyHash_, patientId_, studyUid_);
}

const std::string& DicomInstanceHasher::HashSeries() const
{
  return HashOnce(seriesHash_, patientId_, studyUid_, seriesUid_);
}

const std::string& DicomInstanceHasher::HashInstance() const
{
  return HashOnce(instanceHash_, patientId_, studyUid_, seriesUid_, instanceUid_);
}
}  // namespace Tessark
