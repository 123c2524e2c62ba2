#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/DicomFormat/ElementEncoding.h"
#include "Sources/TessarkException.h"

#include <algorithm>
#include <initializer_list>

namespace Tessark
{
namespace
{
bool IsAmong(const DicomTag& tag, std::initializer_list<DicomTag> tags)
{
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void SetupFindTemplate(DicomMap& result, std::initializer_list<DicomTag> tags)
{
  result.Clear();
  for (const DicomTag& tag : tags)
  {
    result.SetValue(tag, "", false);
  }
}
}  // namespace

bool DicomMap::IsComputedTag(const DicomTag& tag, ResourceType level)
{
  switch (level)
  {
    case ResourceType_Patient:
      return IsAmong(tag, {DICOM_TAG_NUMBER_OF_PATIENT_RELATED_STUDIES,
                           DICOM_TAG_NUMBER_OF_PATIENT_RELATED_SERIES,
                           DICOM_TAG_NUMBER_OF_PATIENT_RELATED_INSTANCES});

    case ResourceType_Study:
      return IsAmong(tag, {DICOM_TAG_MODALITIES_IN_STUDY, DICOM_TAG_SOP_CLASSES_IN_STUDY,
                           DICOM_TAG_NUMBER_OF_STUDY_RELATED_SERIES,
                           DICOM_TAG_NUMBER_OF_STUDY_RELATED_INSTANCES});

    case ResourceType_Series:
      return tag == DICOM_TAG_NUMBER_OF_SERIES_RELATED_INSTANCES;

    case ResourceType_Instance:
      return tag == DICOM_TAG_INSTANCE_AVAILABILITY;

    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

bool DicomMap::IsComputedTag(const DicomTag& tag)
{
  return IsComputedTag(tag, ResourceType_Patient) || IsComputedTag(tag, ResourceType_Study) ||
         IsComputedTag(tag, ResourceType_Series) || IsComputedTag(tag, ResourceType_Instance) ||
         IsAmong(tag, {DICOM_TAG_RETRIEVE_URL, DICOM_TAG_RETRIEVE_AE_TITLE});
}

bool DicomMap::HasComputedTags(const std::set<DicomTag>& tags)
{
  return std::any_of(tags.begin(), tags.end(),
                     [](const DicomTag& tag) { return IsComputedTag(tag); });
}

bool DicomMap::HasComputedTags(const std::set<DicomTag>& tags, ResourceType level)
{
  return std::any_of(tags.begin(), tags.end(),
                     [level](const DicomTag& tag) { return IsComputedTag(tag, level); });
}

bool DicomMap::HasOnlyComputedTags(const std::set<DicomTag>& tags)
{
  return !tags.empty() && std::all_of(tags.begin(), tags.end(),
                                      [](const DicomTag& tag) { return IsComputedTag(tag); });
}

bool DicomMap::HasMetaInformationTags(const std::set<DicomTag>& tags)
{
  return std::any_of(tags.begin(), tags.end(),
                     [](const DicomTag& tag)
                     { return tag.GetGroup() == ElementEncoding::META_GROUP; });
}

void DicomMap::SetupFindPatientTemplate(DicomMap& result)
{
  SetupFindTemplate(result,
                    {DICOM_TAG_PATIENT_ID, DICOM_TAG_OTHER_PATIENT_IDS,
                     DICOM_TAG_PATIENT_BIRTH_DATE, DICOM_TAG_PATIENT_NAME, DICOM_TAG_PATIENT_SEX});
}

void DicomMap::SetupFindStudyTemplate(DicomMap& result)
{
  SetupFindTemplate(result,
                    {DICOM_TAG_PATIENT_ID, DICOM_TAG_ACCESSION_NUMBER, DICOM_TAG_STUDY_INSTANCE_UID,
                     DICOM_TAG_REFERRING_PHYSICIAN_NAME, DICOM_TAG_STUDY_DATE,
                     DICOM_TAG_STUDY_DESCRIPTION, DICOM_TAG_STUDY_ID, DICOM_TAG_STUDY_TIME});
}

void DicomMap::SetupFindSeriesTemplate(DicomMap& result)
{
  SetupFindTemplate(
      result, {DICOM_TAG_PATIENT_ID, DICOM_TAG_ACCESSION_NUMBER, DICOM_TAG_STUDY_INSTANCE_UID,
               DICOM_TAG_SERIES_INSTANCE_UID, DICOM_TAG_BODY_PART_EXAMINED, DICOM_TAG_MODALITY,
               DICOM_TAG_OPERATOR_NAME, DICOM_TAG_PERFORMED_PROCEDURE_STEP_DESCRIPTION,
               DICOM_TAG_PROTOCOL_NAME, DICOM_TAG_SERIES_DATE, DICOM_TAG_SERIES_DESCRIPTION,
               DICOM_TAG_SERIES_NUMBER, DICOM_TAG_SERIES_TIME});
}

void DicomMap::SetupFindInstanceTemplate(DicomMap& result)
{
  SetupFindTemplate(result,
                    {DICOM_TAG_PATIENT_ID, DICOM_TAG_ACCESSION_NUMBER, DICOM_TAG_STUDY_INSTANCE_UID,
                     DICOM_TAG_SERIES_INSTANCE_UID, DICOM_TAG_SOP_INSTANCE_UID,
                     DICOM_TAG_ACQUISITION_NUMBER, DICOM_TAG_IMAGE_COMMENTS, DICOM_TAG_IMAGE_INDEX,
                     DICOM_TAG_IMAGE_ORIENTATION_PATIENT, DICOM_TAG_IMAGE_POSITION_PATIENT,
                     DICOM_TAG_INSTANCE_CREATION_DATE, DICOM_TAG_INSTANCE_CREATION_TIME,
                     DICOM_TAG_INSTANCE_NUMBER, DICOM_TAG_NUMBER_OF_FRAMES,
                     DICOM_TAG_TEMPORAL_POSITION_IDENTIFIER});
}
}  // namespace Tessark
