#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/Toolbox.h"

#include <string>
#include <vector>

namespace Tessark
{
namespace
{
std::string FormatIdentifier(const DicomMap& map, const DicomTag& tag)
{
  const DicomValue* value = map.TestAndGetValue(tag);
  if (value == nullptr)
  {
    return "";
  }
  return value->IsNull() ? "(null)" : value->GetContent();
}
}  // namespace

std::string DicomMap::FormatMissingTagsForStore(const std::string& patientId,
                                                const std::string& studyInstanceUid,
                                                const std::string& seriesInstanceUid,
                                                const std::string& sopInstanceUid)
{
  std::vector<std::string> missingNames;
  std::vector<std::string> presentValues;
  const auto classify = [&](const std::string& name, const std::string& value)
  {
    if (value.empty())
    {
      missingNames.push_back(name);
    }
    else
    {
      presentValues.push_back(name + "=" + value);
    }
  };
  classify("PatientID", patientId);
  classify("StudyInstanceUID", studyInstanceUid);
  classify("SeriesInstanceUID", seriesInstanceUid);
  classify("SOPInstanceUID", sopInstanceUid);

  std::string missing;
  std::string present;
  Toolbox::JoinStrings(missing, missingNames, ", ");
  Toolbox::JoinStrings(present, presentValues, ", ");
  if (present.empty())
  {
    return "Store has failed because all the required tags (" + missing +
           ") are missing (is it a DICOMDIR file?)";
  }
  return "Store has failed because required tags (" + missing +
         ") are missing for the following instance: " + present;
}

std::string DicomMap::FormatMissingTagsForStore() const
{
  return FormatMissingTagsForStore(FormatIdentifier(*this, DICOM_TAG_PATIENT_ID),
                                   FormatIdentifier(*this, DICOM_TAG_STUDY_INSTANCE_UID),
                                   FormatIdentifier(*this, DICOM_TAG_SERIES_INSTANCE_UID),
                                   FormatIdentifier(*this, DICOM_TAG_SOP_INSTANCE_UID));
}
}  // namespace Tessark
