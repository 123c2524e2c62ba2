#pragma once

#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/DicomFormat/DicomValue.h"
#include "Sources/Enumerations.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Tessark
{
// A DICOM dataset: values, which it owns, by ascending tag. A reference to a value lives until its
// entry is replaced or removed. A map has no lock; the static members may be called from any
// thread. A map, set or JSON value that receives a result is replaced, never added to.
class DicomMap : private boost::noncopyable
{
public:
  class MainDicomTagsConfiguration;

  std::size_t GetSize() const { return content_.size(); }
  void GetTags(std::set<DicomTag>& tags) const;
  void Print(FILE* stream) const;

  // Setting. Each stores a copy, in place of any entry of the tag.

  void SetNullValue(const DicomTag& tag);
  void SetNullValue(uint16_t group, uint16_t element);
  void SetValue(const DicomTag& tag, const DicomValue& value);
  void SetValue(uint16_t group, uint16_t element, const DicomValue& value);
  void SetValue(const DicomTag& tag, std::string text, bool isBinary);
  void SetValue(uint16_t group, uint16_t element, std::string text, bool isBinary);

  // Raises BadParameterType unless the sequence is a JSON array.
  void SetSequenceValue(const DicomTag& tag, const Json::Value& sequence);

  // Getting. A null value counts as present.

  bool HasTag(const DicomTag& tag) const;
  bool HasTag(uint16_t group, uint16_t element) const;

  // Raises InexistentTag for an absent tag.
  const DicomValue& GetValue(const DicomTag& tag) const;
  const DicomValue& GetValue(uint16_t group, uint16_t element) const;

  // Null for an absent tag.
  const DicomValue* TestAndGetValue(const DicomTag& tag) const;
  const DicomValue* TestAndGetValue(uint16_t group, uint16_t element) const;

  // Typed lookups. An absent tag or an unsuitable value gives false and leaves the result alone.

  bool LookupStringValue(std::string& result, const DicomTag& tag, bool allowBinary) const;

  // The distinct values between the backslashes.
  bool LookupStringValues(std::set<std::string>& results, const DicomTag& tag,
                          bool allowBinary) const;

  std::string GetStringValue(const DicomTag& tag, const std::string& defaultValue,
                             bool allowBinary) const;

  bool ParseInteger32(int32_t& result, const DicomTag& tag) const;
  bool ParseInteger64(int64_t& result, const DicomTag& tag) const;
  bool ParseUnsignedInteger32(uint32_t& result, const DicomTag& tag) const;
  bool ParseUnsignedInteger64(uint64_t& result, const DicomTag& tag) const;
  bool ParseFloat(float& result, const DicomTag& tag) const;
  bool ParseFirstFloat(float& result, const DicomTag& tag) const;
  bool ParseDouble(double& result, const DicomTag& tag) const;

  // The VR of Pixel Data in that syntax. Without a readable Bits Allocated, 8 bits are assumed.
  ValueRepresentation GuessPixelDataValueRepresentation(DicomTransferSyntax transferSyntax) const;

  // Copying. Source and destination may be the same map.

  std::unique_ptr<DicomMap> Clone() const;
  void Assign(const DicomMap& other);
  void ExtractTags(DicomMap& result, const std::set<DicomTag>& tags) const;
  void ExtractSequences(DicomMap& result) const;

  // Replaces any entry of the tag. Answers whether the source has it.
  bool CopyTagIfExists(const DicomMap& source, const DicomTag& tag);

  // Adds only the tags that this map lacks.
  void Merge(const DicomMap& other);

  // Removing. An absent tag is no error.

  void Clear() { content_.clear(); }
  void Remove(const DicomTag& tag) { content_.erase(tag); }
  void RemoveTags(const std::set<DicomTag>& tags);
  void RemoveSequences();

  // Removes the null values too.
  void RemoveBinaryTags();

  // Files in memory.

  // Looks for "DICM" after the preamble, and at nothing else.
  static bool IsDicomFile(const void* dicom, std::size_t size);

  // Reads the elements that follow the group length (0002,0000) and begin within it. Values keep
  // their padding, except for the zero byte of a UID. A malformed file gives false: the result is
  // then untouched if this is no DICOM file, and else holds the elements before the fault. An
  // unknown VR raises ParameterOutOfRange.
  static bool ParseDicomMetaInformation(DicomMap& result, const void* dicom, std::size_t size);

  // JSON forms, all objects keyed by tag. A malformed source raises BadFileFormat, unless said
  // otherwise, and leaves the entries that were read before the fault.

  // The map's own form. A sequence raises NotImplemented.
  void Serialize(Json::Value& target) const;
  void Unserialize(const Json::Value& source);

  // Takes the strings, and on request the sequences, of the detailed form {"Type", "Value"}.
  // A malformed member raises CorruptedFile.
  void FromDicomAsJson(const Json::Value& dicomAsJson, bool append, bool parseSequences);

  // Takes a dataset in the form of DICOM PS3.18 Annex F, without the sequences that hold items.
  void FromDicomWeb(const Json::Value& source);

  // The main tags of the resource levels, which the whole process shares. A level other than
  // patient, study, series and instance raises InternalError.

  static void ResetDefaultMainDicomTags();

  // Raises MainDicomTagsMultiplyDefined if the level has the tag already. The study level counts
  // those of the patient as its own.
  static void AddMainDicomTag(const DicomTag& tag, ResourceType level);

  static bool IsMainDicomTag(const DicomTag& tag);
  static bool IsMainDicomTag(const DicomTag& tag, ResourceType level);
  static void GetAllMainDicomTags(std::set<DicomTag>& target);
  static void GetMainDicomTags(std::set<DicomTag>& target, ResourceType level);

  // A signature lists the tags of a level, as in "0010,0010;0010,0020". That of version 1.11 never
  // changes, and lacks the tags that became defaults later.
  static std::string GetMainDicomTagsSignature(ResourceType level);
  static std::string GetDefaultMainDicomTagsSignatureFrom1_11(ResourceType level);

  bool HasOnlyMainDicomTags() const;
  void ExtractResourceInformation(DicomMap& result, ResourceType level) const;
  void ExtractPatientInformation(DicomMap& result) const;
  void ExtractStudyInformation(DicomMap& result) const;
  void ExtractSeriesInformation(DicomMap& result) const;
  void ExtractInstanceInformation(DicomMap& result) const;

  // Adds only the tags that this map lacks.
  void MergeMainDicomTags(const DicomMap& other, ResourceType level);

  // Replaces this map by the main tags, of any level, of the other.
  void ExtractMainDicomTags(const DicomMap& other);

  // The texts by tag, without null and binary values. A sequence raises BadParameterType.
  void DumpMainDicomTags(Json::Value& target, ResourceType level) const;

  // Queries. A computed tag is one that a server works out for its answer and does not store.
  // A level other than patient, study, series and instance raises ParameterOutOfRange.

  static bool IsComputedTag(const DicomTag& tag);
  static bool IsComputedTag(const DicomTag& tag, ResourceType level);
  static bool HasComputedTags(const std::set<DicomTag>& tags);
  static bool HasComputedTags(const std::set<DicomTag>& tags, ResourceType level);
  static bool HasMetaInformationTags(const std::set<DicomTag>& tags);

  // False for the empty set.
  static bool HasOnlyComputedTags(const std::set<DicomTag>& tags);

  // The keys of a query at that level, each with the empty text.
  static void SetupFindPatientTemplate(DicomMap& result);
  static void SetupFindStudyTemplate(DicomMap& result);
  static void SetupFindSeriesTemplate(DicomMap& result);
  static void SetupFindInstanceTemplate(DicomMap& result);

  // The message for an instance that cannot be stored because some identifiers are empty.
  static std::string FormatMissingTagsForStore(const std::string& patientId,
                                               const std::string& studyInstanceUid,
                                               const std::string& seriesInstanceUid,
                                               const std::string& sopInstanceUid);

  // Raises BadParameterType if an identifier is a sequence.
  std::string FormatMissingTagsForStore() const;

private:
  void SetValueInternal(uint16_t group, uint16_t element, std::unique_ptr<DicomValue> value);

  std::map<DicomTag, std::unique_ptr<DicomValue>> content_;  // No pointer is null.
};
}  // namespace Tessark
