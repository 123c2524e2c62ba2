#pragma once

#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/Enumerations.h"

#include <json/value.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tessark
{
// Typed access to the members of persistent JSON records, and strict parsers for numbers. Every
// function is reentrant.
class SerializationToolbox
{
public:
  SerializationToolbox() = delete;

  // ---- Readers
  //
  // A member that is missing or has the wrong type raises BadFileFormat, with details that name it.
  // An integer that does not fit the result raises BadParameterType.

  static std::string ReadString(const Json::Value& value, const std::string& field);
  static int ReadInteger(const Json::Value& value, const std::string& field);
  static unsigned int ReadUnsignedInteger(const Json::Value& value, const std::string& field);
  static bool ReadBoolean(const Json::Value& value, const std::string& field);

  // The default stands in for a missing member only. JsonCpp raises its own error when value is
  // neither an object nor null.
  static std::string ReadString(const Json::Value& value, const std::string& field,
                                const std::string& defaultValue);
  static int ReadInteger(const Json::Value& value, const std::string& field, int defaultValue);
  static unsigned int ReadUnsignedInteger(const Json::Value& value, const std::string& field,
                                          unsigned int defaultValue);

  // The target is replaced. A failure leaves a list or a set of strings unchanged, and may leave
  // any other target partly filled.
  static void ReadArrayOfStrings(std::vector<std::string>& target, const Json::Value& valueArray);
  static void ReadArrayOfStrings(std::vector<std::string>& target, const Json::Value& valueObject,
                                 const std::string& field);
  static void ReadListOfStrings(std::list<std::string>& target, const Json::Value& value,
                                const std::string& field);
  static void ReadSetOfStrings(std::set<std::string>& target, const Json::Value& valueArray);
  static void ReadSetOfStrings(std::set<std::string>& target, const Json::Value& valueObject,
                               const std::string& field);
  static void ReadSetOfTags(std::set<DicomTag>& target, const Json::Value& value,
                            const std::string& field);
  static void ReadMapOfStrings(std::map<std::string, std::string>& target, const Json::Value& value,
                               const std::string& field);
  static void ReadMapOfTags(std::map<DicomTag, std::string>& target, const Json::Value& value,
                            const std::string& field);

  // Reads an array of {"ID", "Type"}; the last of two equal identifiers wins. The errors of
  // StringToResourceType and of JsonCpp's conversion to text pass through.
  static void ReadMapOfResourcesAndTypes(std::map<std::string, ResourceType>& target,
                                         const Json::Value& value, const std::string& field);

  // ---- Writers
  //
  // A member is never overwritten: a target that is no object, or already has the field, raises
  // BadFileFormat and stays unchanged.

  static void WriteArrayOfStrings(Json::Value& target, const std::vector<std::string>& values,
                                  const std::string& field);
  static void WriteListOfStrings(Json::Value& target, const std::list<std::string>& values,
                                 const std::string& field);
  static void WriteSetOfStrings(Json::Value& targetObject, const std::set<std::string>& values,
                                const std::string& field);
  static void WriteSetOfTags(Json::Value& target, const std::set<DicomTag>& tags,
                             const std::string& field);
  static void WriteMapOfStrings(Json::Value& target,
                                const std::map<std::string, std::string>& values,
                                const std::string& field);
  static void WriteMapOfTags(Json::Value& target, const std::map<DicomTag, std::string>& values,
                             const std::string& field);

  // Replaces the elements of an array. Any other target raises BadFileFormat.
  static void WriteSetOfStrings(Json::Value& targetArray, const std::set<std::string>& values);

  // Appends to an array, or to null. Any other target raises BadFileFormat.
  static void WriteMapOfResourcesAndTypes(Json::Value& targetArray,
                                          const std::map<std::string, ResourceType>& values);

  // ---- Parsers
  //
  // False unless the whole text, white space at both ends aside, is one decimal number that fits
  // the target. Unsigned forms refuse any '-'. Reals may also be "nan" or "inf". The locale
  // of the process plays no part.

  static bool ParseInteger32(int32_t& target, std::string_view source);
  static bool ParseInteger64(int64_t& target, std::string_view source);
  static bool ParseUnsignedInteger(unsigned int& target, std::string_view source);
  static bool ParseUnsignedInteger32(uint32_t& target, std::string_view source);
  static bool ParseUnsignedInteger64(uint64_t& target, std::string_view source);
  static bool ParseFloat(float& target, std::string_view source);
  static bool ParseDouble(double& target, std::string_view source);

  // The same for the first value of a multi-valued DICOM text: what precedes the first backslash.
  static bool ParseFirstInteger32(int32_t& target, std::string_view source);
  static bool ParseFirstInteger64(int64_t& target, std::string_view source);
  static bool ParseFirstUnsignedInteger32(uint32_t& target, std::string_view source);
  static bool ParseFirstUnsignedInteger64(uint64_t& target, std::string_view source);
  static bool ParseFirstFloat(float& target, std::string_view source);
  static bool ParseFirstDouble(double& target, std::string_view source);

  // Exactly "0", "false", "1" or "true". On false the result is unchanged.
  static bool ParseBoolean(bool& result, std::string_view value);
};
}  // namespace Tessark
