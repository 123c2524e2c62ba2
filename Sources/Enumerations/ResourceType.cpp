/*
 * Names the four DICOM resource levels and moves between them. The code relies on ResourceType
 * being consecutive integers from Patient down to Instance: a level is an index into a table, its
 * child is the next value and its parent the previous one. Range checks come before the
 * arithmetic, so a value outside the hierarchy raises ParameterOutOfRange.
 */
#include "Sources/Enumerations.h"
#include "Sources/Enumerations/IgnoringCase.h"
#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
struct Level
{
  const char* singular;
  const char* plural;
  const char* capitalizedSingular;
  const char* capitalizedPlural;
  const char* queryRetrieveLevel;
};

// In the order of ResourceType.
constexpr Level LEVELS[] = {
    {"patient", "patients", "Patient", "Patients", "PATIENT"},
    {"study", "studies", "Study", "Studies", "STUDY"},
    {"series", "series", "Series", "Series", "SERIES"},
    {"instance", "instances", "Instance", "Instances", "IMAGE"},
};

// Written in upper case for the lookup that ignores case. "SERIES" has one row because its
// singular and plural are the same, and "IMAGE" is the query/retrieve name of an instance.
constexpr Named<ResourceType> ACCEPTED_NAMES[] = {
    {ResourceType_Patient, "PATIENT"},    {ResourceType_Patient, "PATIENTS"},
    {ResourceType_Study, "STUDY"},        {ResourceType_Study, "STUDIES"},
    {ResourceType_Series, "SERIES"},      {ResourceType_Instance, "INSTANCE"},
    {ResourceType_Instance, "INSTANCES"}, {ResourceType_Instance, "IMAGE"},
    {ResourceType_Instance, "IMAGES"},
};

// Both bounds are inclusive, and top is the smaller value because Patient comes first.
void CheckBetween(ResourceType type, ResourceType top, ResourceType bottom)
{
  if (type < top || type > bottom)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

const Level& GetLevel(ResourceType type)
{
  CheckBetween(type, ResourceType_Patient, ResourceType_Instance);
  return LEVELS[type - ResourceType_Patient];
}
}  // namespace

const char* EnumerationToString(ResourceType type)
{
  return GetLevel(type).capitalizedSingular;
}

const char* ResourceTypeToDicomQueryRetrieveLevel(ResourceType type)
{
  return GetLevel(type).queryRetrieveLevel;
}

const char* GetResourceTypeText(ResourceType type, bool isPlural, bool isUpperCase)
{
  const Level& level = GetLevel(type);
  // Only the first letter changes: a plural study gives "Studies" or "studies".
  if (isUpperCase)
  {
    return isPlural ? level.capitalizedPlural : level.capitalizedSingular;
  }
  return isPlural ? level.plural : level.singular;
}

ResourceType StringToResourceType(const std::string& text)
{
  if (const auto type = LookupValueIgnoringCase(ACCEPTED_NAMES, text))
  {
    return *type;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange, "Invalid resource type '" + text + "'");
}

ResourceType GetChildResourceType(ResourceType type)
{
  // An instance has no child, so the range stops at Series; Study + 1 gives Series.
  CheckBetween(type, ResourceType_Patient, ResourceType_Series);
  return static_cast<ResourceType>(type + 1);
}

ResourceType GetParentResourceType(ResourceType type)
{
  // A patient has no parent, so the range starts at Study.
  CheckBetween(type, ResourceType_Study, ResourceType_Instance);
  return static_cast<ResourceType>(type - 1);
}

DicomModule GetModule(ResourceType type)
{
  switch (type)
  {
    case ResourceType_Patient:
      return DicomModule_Patient;

    case ResourceType_Study:
      return DicomModule_Study;

    case ResourceType_Series:
      return DicomModule_Series;

    // Instances end here too, although they are a valid level elsewhere.
    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

bool IsResourceLevelAboveOrEqual(ResourceType level, ResourceType reference)
{
  CheckBetween(reference, ResourceType_Patient, ResourceType_Instance);
  // Above means a smaller value: Study against Series is true, Instance against Study is false. An
  // invalid level gives false, whereas an invalid reference raises.
  return level >= ResourceType_Patient && level <= reference;
}
}  // namespace Tessark
