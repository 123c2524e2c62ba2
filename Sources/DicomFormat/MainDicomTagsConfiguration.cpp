#include "Sources/DicomFormat/MainDicomTagsConfiguration.h"

#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

namespace Tessark
{
namespace
{
// Archives hold the signatures of these four lists, so they are frozen.
constexpr DicomTag DEFAULT_1_11_PATIENT_MAIN_DICOM_TAGS[] = {
    DICOM_TAG_PATIENT_NAME,      DICOM_TAG_PATIENT_BIRTH_DATE, DICOM_TAG_PATIENT_SEX,
    DICOM_TAG_OTHER_PATIENT_IDS, DICOM_TAG_PATIENT_ID,
};

constexpr DicomTag DEFAULT_1_11_STUDY_MAIN_DICOM_TAGS[] = {
    DICOM_TAG_STUDY_DATE,
    DICOM_TAG_STUDY_TIME,
    DICOM_TAG_STUDY_ID,
    DICOM_TAG_STUDY_DESCRIPTION,
    DICOM_TAG_ACCESSION_NUMBER,
    DICOM_TAG_STUDY_INSTANCE_UID,
    DICOM_TAG_REQUESTED_PROCEDURE_DESCRIPTION,
    DICOM_TAG_INSTITUTION_NAME,
    DICOM_TAG_REQUESTING_PHYSICIAN,
    DICOM_TAG_REFERRING_PHYSICIAN_NAME,
};

constexpr DicomTag DEFAULT_1_11_SERIES_MAIN_DICOM_TAGS[] = {
    DICOM_TAG_SERIES_DATE,
    DICOM_TAG_SERIES_TIME,
    DICOM_TAG_MODALITY,
    DICOM_TAG_MANUFACTURER,
    DICOM_TAG_STATION_NAME,
    DICOM_TAG_SERIES_DESCRIPTION,
    DICOM_TAG_BODY_PART_EXAMINED,
    DICOM_TAG_SEQUENCE_NAME,
    DICOM_TAG_PROTOCOL_NAME,
    DICOM_TAG_SERIES_NUMBER,
    DICOM_TAG_CARDIAC_NUMBER_OF_IMAGES,
    DICOM_TAG_IMAGES_IN_ACQUISITION,
    DICOM_TAG_NUMBER_OF_TEMPORAL_POSITIONS,
    DICOM_TAG_NUMBER_OF_SLICES,
    DICOM_TAG_NUMBER_OF_TIME_SLICES,
    DICOM_TAG_SERIES_INSTANCE_UID,
    DICOM_TAG_IMAGE_ORIENTATION_PATIENT,
    DICOM_TAG_SERIES_TYPE,
    DICOM_TAG_OPERATOR_NAME,
    DICOM_TAG_PERFORMED_PROCEDURE_STEP_DESCRIPTION,
    DICOM_TAG_ACQUISITION_DEVICE_PROCESSING_DESCRIPTION,
    DICOM_TAG_CONTRAST_BOLUS_AGENT,
};

constexpr DicomTag DEFAULT_1_11_INSTANCE_MAIN_DICOM_TAGS[] = {
    DICOM_TAG_INSTANCE_CREATION_DATE,
    DICOM_TAG_INSTANCE_CREATION_TIME,
    DICOM_TAG_ACQUISITION_NUMBER,
    DICOM_TAG_IMAGE_INDEX,
    DICOM_TAG_INSTANCE_NUMBER,
    DICOM_TAG_NUMBER_OF_FRAMES,
    DICOM_TAG_TEMPORAL_POSITION_IDENTIFIER,
    DICOM_TAG_SOP_INSTANCE_UID,
    DICOM_TAG_IMAGE_POSITION_PATIENT,
    DICOM_TAG_IMAGE_COMMENTS,
    DICOM_TAG_IMAGE_ORIENTATION_PATIENT,
};

const std::string& GetSignature(const std::map<ResourceType, std::string>& signatures,
                                ResourceType level)
{
  const auto signature = signatures.find(level);
  if (signature == signatures.end())
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
  return signature->second;
}
}  // namespace

DicomMap::MainDicomTagsConfiguration& DicomMap::MainDicomTagsConfiguration::GetInstance()
{
  static MainDicomTagsConfiguration instance;
  return instance;
}

void DicomMap::MainDicomTagsConfiguration::ResetDefaultMainDicomTags()
{
  const ReaderWriterLock::WriteLock lock(mutex_);

  const auto resetLevel = [this](ResourceType level, const auto& defaults)
  {
    GetMainDicomTagsByLevelInternal(level).clear();
    for (const DicomTag& tag : defaults)
    {
      AddMainDicomTagInternal(tag, level);
    }
  };
  allMainDicomTags_.clear();
  resetLevel(ResourceType_Patient, DEFAULT_1_11_PATIENT_MAIN_DICOM_TAGS);
  resetLevel(ResourceType_Study, DEFAULT_1_11_STUDY_MAIN_DICOM_TAGS);
  resetLevel(ResourceType_Series, DEFAULT_1_11_SERIES_MAIN_DICOM_TAGS);
  resetLevel(ResourceType_Instance, DEFAULT_1_11_INSTANCE_MAIN_DICOM_TAGS);
  defaultSignatures_ = signatures_;

  // Newer defaults come last, to stay out of the frozen signatures.
  AddMainDicomTagInternal(DICOM_TAG_TIMEZONE_OFFSET_FROM_UTC, ResourceType_Study);
  AddMainDicomTagInternal(DICOM_TAG_TIMEZONE_OFFSET_FROM_UTC, ResourceType_Series);
  AddMainDicomTagInternal(DICOM_TAG_PERFORMED_PROCEDURE_STEP_START_DATE, ResourceType_Series);
  AddMainDicomTagInternal(DICOM_TAG_PERFORMED_PROCEDURE_STEP_START_TIME, ResourceType_Series);
  AddMainDicomTagInternal(DICOM_TAG_REQUEST_ATTRIBUTES_SEQUENCE, ResourceType_Series);
}

void DicomMap::MainDicomTagsConfiguration::AddMainDicomTag(const DicomTag& tag, ResourceType level)
{
  const ReaderWriterLock::WriteLock lock(mutex_);
  AddMainDicomTagInternal(tag, level);
}

bool DicomMap::MainDicomTagsConfiguration::IsMainDicomTag(const DicomTag& tag)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  return allMainDicomTags_.count(tag) != 0;
}

bool DicomMap::MainDicomTagsConfiguration::IsMainDicomTag(const DicomTag& tag, ResourceType level)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  return GetMainDicomTagsByLevelInternal(level).count(tag) != 0;
}

void DicomMap::MainDicomTagsConfiguration::GetAllMainDicomTags(std::set<DicomTag>& target)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  target = allMainDicomTags_;
}

void DicomMap::MainDicomTagsConfiguration::GetMainDicomTagsByLevel(std::set<DicomTag>& target,
                                                                   ResourceType level)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  target = GetMainDicomTagsByLevelInternal(level);
}

std::string DicomMap::MainDicomTagsConfiguration::GetMainDicomTagsSignature(ResourceType level)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  return GetSignature(signatures_, level);
}

std::string
DicomMap::MainDicomTagsConfiguration::GetDefaultMainDicomTagsSignatureFrom1_11(ResourceType level)
{
  const ReaderWriterLock::ReadLock lock(mutex_);
  return GetSignature(defaultSignatures_, level);
}

std::string DicomMap::MainDicomTagsConfiguration::ComputeSignature(const std::set<DicomTag>& tags)
{
  std::set<std::string> texts;
  for (const DicomTag& tag : tags)
  {
    texts.insert(tag.Format());
  }

  std::string signature;
  Toolbox::JoinStrings(signature, texts, ";");
  return signature;
}

std::set<DicomTag>&
DicomMap::MainDicomTagsConfiguration::GetMainDicomTagsByLevelInternal(ResourceType level)
{
  switch (level)
  {
    case ResourceType_Patient:
      return patientsMainDicomTagsByLevel_;
    case ResourceType_Study:
      return studiesMainDicomTagsByLevel_;
    case ResourceType_Series:
      return seriesMainDicomTagsByLevel_;
    case ResourceType_Instance:
      return instancesMainDicomTagsByLevel_;
    default:
      throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
}

void DicomMap::MainDicomTagsConfiguration::AddMainDicomTagInternal(const DicomTag& tag,
                                                                   ResourceType level)
{
  std::set<DicomTag>& tags = GetMainDicomTagsByLevelInternal(level);
  if (tags.count(tag) != 0 ||
      (level == ResourceType_Study && patientsMainDicomTagsByLevel_.count(tag) != 0))
  {
    throw TessarkException(ErrorCode_MainDicomTagsMultiplyDefined,
                           tag.Format() + " is already defined", false);
  }
  tags.insert(tag);
  allMainDicomTags_.insert(tag);
  signatures_[level] = ComputeSignature(tags);
}
}  // namespace Tessark
