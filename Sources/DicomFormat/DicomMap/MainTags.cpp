#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/DicomFormat/MainDicomTagsConfiguration.h"

#include <algorithm>

namespace Tessark
{
void DicomMap::ResetDefaultMainDicomTags()
{
  MainDicomTagsConfiguration::GetInstance().ResetDefaultMainDicomTags();
}

void DicomMap::AddMainDicomTag(const DicomTag& tag, ResourceType level)
{
  MainDicomTagsConfiguration::GetInstance().AddMainDicomTag(tag, level);
}

bool DicomMap::IsMainDicomTag(const DicomTag& tag)
{
  return MainDicomTagsConfiguration::GetInstance().IsMainDicomTag(tag);
}

bool DicomMap::IsMainDicomTag(const DicomTag& tag, ResourceType level)
{
  return MainDicomTagsConfiguration::GetInstance().IsMainDicomTag(tag, level);
}

void DicomMap::GetAllMainDicomTags(std::set<DicomTag>& target)
{
  MainDicomTagsConfiguration::GetInstance().GetAllMainDicomTags(target);
}

void DicomMap::GetMainDicomTags(std::set<DicomTag>& target, ResourceType level)
{
  MainDicomTagsConfiguration::GetInstance().GetMainDicomTagsByLevel(target, level);
}

std::string DicomMap::GetMainDicomTagsSignature(ResourceType level)
{
  return MainDicomTagsConfiguration::GetInstance().GetMainDicomTagsSignature(level);
}

std::string DicomMap::GetDefaultMainDicomTagsSignatureFrom1_11(ResourceType level)
{
  return MainDicomTagsConfiguration::GetInstance().GetDefaultMainDicomTagsSignatureFrom1_11(level);
}

bool DicomMap::HasOnlyMainDicomTags() const
{
  return std::all_of(content_.begin(), content_.end(),
                     [](const auto& entry) { return IsMainDicomTag(entry.first); });
}

void DicomMap::ExtractResourceInformation(DicomMap& result, ResourceType level) const
{
  std::set<DicomTag> tags;
  GetMainDicomTags(tags, level);
  ExtractTags(result, tags);
}

void DicomMap::ExtractPatientInformation(DicomMap& result) const
{
  ExtractResourceInformation(result, ResourceType_Patient);
}

void DicomMap::ExtractStudyInformation(DicomMap& result) const
{
  ExtractResourceInformation(result, ResourceType_Study);
}

void DicomMap::ExtractSeriesInformation(DicomMap& result) const
{
  ExtractResourceInformation(result, ResourceType_Series);
}

void DicomMap::ExtractInstanceInformation(DicomMap& result) const
{
  ExtractResourceInformation(result, ResourceType_Instance);
}

void DicomMap::MergeMainDicomTags(const DicomMap& other, ResourceType level)
{
  DicomMap mainTags;
  other.ExtractResourceInformation(mainTags, level);
  content_.merge(mainTags.content_);
}

void DicomMap::ExtractMainDicomTags(const DicomMap& other)
{
  std::set<DicomTag> tags;
  GetAllMainDicomTags(tags);
  other.ExtractTags(*this, tags);
}

void DicomMap::DumpMainDicomTags(Json::Value& target, ResourceType level) const
{
  DicomMap mainTags;
  ExtractResourceInformation(mainTags, level);
  mainTags.RemoveBinaryTags();

  target = Json::objectValue;
  for (const auto& [tag, value] : mainTags.content_)
  {
    target[tag.Format()] = value->GetContent();
  }
}
}  // namespace Tessark
