#pragma once

#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/Enumerations.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"

#include <boost/noncopyable.hpp>

#include <map>
#include <set>
#include <string>

namespace Tessark
{
// The state behind the static functions of DicomMap on main tags, which describe the operations.
// Thread-safe: a query sees the whole of a change or none of it.
class DicomMap::MainDicomTagsConfiguration : private boost::noncopyable
{
public:
  static MainDicomTagsConfiguration& GetInstance();

  void ResetDefaultMainDicomTags();
  void AddMainDicomTag(const DicomTag& tag, ResourceType level);

  bool IsMainDicomTag(const DicomTag& tag);
  bool IsMainDicomTag(const DicomTag& tag, ResourceType level);
  void GetAllMainDicomTags(std::set<DicomTag>& target);
  void GetMainDicomTagsByLevel(std::set<DicomTag>& target, ResourceType level);
  std::string GetMainDicomTagsSignature(ResourceType level);
  std::string GetDefaultMainDicomTagsSignatureFrom1_11(ResourceType level);

private:
  MainDicomTagsConfiguration() { ResetDefaultMainDicomTags(); }

  static std::string ComputeSignature(const std::set<DicomTag>& tags);

  // The caller holds mutex_.
  std::set<DicomTag>& GetMainDicomTagsByLevelInternal(ResourceType level);
  void AddMainDicomTagInternal(const DicomTag& tag, ResourceType level);

  ReaderWriterLock mutex_;  // Guards all that follows.
  std::set<DicomTag> patientsMainDicomTagsByLevel_;
  std::set<DicomTag> studiesMainDicomTagsByLevel_;
  std::set<DicomTag> seriesMainDicomTagsByLevel_;
  std::set<DicomTag> instancesMainDicomTagsByLevel_;
  std::set<DicomTag> allMainDicomTags_;
  std::map<ResourceType, std::string> signatures_;
  std::map<ResourceType, std::string> defaultSignatures_;
};
}  // namespace Tessark
