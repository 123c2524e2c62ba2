#pragma once

#include <string>

namespace Tessark
{
class DicomMap;

// Derives the public identifiers of an instance and of its series, study and patient. They are
// stored in archives, so they must never change: the DICOM identifiers are hashed as they are,
// padding included. Not thread-safe, not even in its const members.
class DicomInstanceHasher
{
public:
  // Raises BadFileFormat if a UID is empty. The patient's identifier may be.
  DicomInstanceHasher(const std::string& patientId, const std::string& studyUid,
                      const std::string& seriesUid, const std::string& instanceUid);

  // Also raises InexistentTag for an absent UID, and BadParameterType for an identifier that is
  // null or a sequence.
  explicit DicomInstanceHasher(const DicomMap& map);

  const std::string& GetPatientId() const { return patientId_; }
  const std::string& GetStudyUid() const { return studyUid_; }
  const std::string& GetSeriesUid() const { return seriesUid_; }
  const std::string& GetInstanceUid() const { return instanceUid_; }

  const std::string& HashPatient() const;
  const std::string& HashStudy() const;
  const std::string& HashSeries() const;
  const std::string& HashInstance() const;

private:
  void Setup(const std::string& patientId, const std::string& studyUid,
             const std::string& seriesUid, const std::string& instanceUid);

  std::string patientId_;
  std::string studyUid_;
  std::string seriesUid_;
  std::string instanceUid_;

  // Empty until first asked for.
  mutable std::string patientHash_;
  mutable std::string studyHash_;
  mutable std::string seriesHash_;
  mutable std::string instanceHash_;
};
}  // namespace Tessark
