#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"

namespace Tessark
{
namespace
{
const std::string& ToText(const std::string& text)
{
  return text;
}

std::string ToText(const DicomTag& tag)
{
  return tag.Format();
}

template <typename Container>
Json::Value ToArray(const Container& items)
{
  Json::Value array(Json::arrayValue);
  for (const auto& item : items)
  {
    array.append(ToText(item));
  }
  return array;
}

template <typename Key>
Json::Value ToObject(const std::map<Key, std::string>& entries)
{
  Json::Value object(Json::objectValue);
  for (const auto& [key, text] : entries)
  {
    object[ToText(key)] = text;
  }
  return object;
}

void AddMember(Json::Value& target, const std::string& field, Json::Value member)
{
  if (!target.isObject() || target.isMember(field))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  target[field] = std::move(member);
}
}  // namespace

void SerializationToolbox::WriteArrayOfStrings(Json::Value& target,
                                               const std::vector<std::string>& values,
                                               const std::string& field)
{
  AddMember(target, field, ToArray(values));
}

void SerializationToolbox::WriteListOfStrings(Json::Value& target,
                                              const std::list<std::string>& values,
                                              const std::string& field)
{
  AddMember(target, field, ToArray(values));
}

void SerializationToolbox::WriteSetOfStrings(Json::Value& targetObject,
                                             const std::set<std::string>& values,
                                             const std::string& field)
{
  AddMember(targetObject, field, ToArray(values));
}

void SerializationToolbox::WriteSetOfTags(Json::Value& target, const std::set<DicomTag>& tags,
                                          const std::string& field)
{
  AddMember(target, field, ToArray(tags));
}

void SerializationToolbox::WriteMapOfStrings(Json::Value& target,
                                             const std::map<std::string, std::string>& values,
                                             const std::string& field)
{
  AddMember(target, field, ToObject(values));
}

void SerializationToolbox::WriteMapOfTags(Json::Value& target,
                                          const std::map<DicomTag, std::string>& values,
                                          const std::string& field)
{
  AddMember(target, field, ToObject(values));
}

void SerializationToolbox::WriteSetOfStrings(Json::Value& targetArray,
                                             const std::set<std::string>& values)
{
  if (!targetArray.isArray())
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  targetArray = ToArray(values);
}

void SerializationToolbox::WriteMapOfResourcesAndTypes(
    Json::Value& targetArray, const std::map<std::string, ResourceType>& values)
{
  if (!targetArray.isArray() && !targetArray.isNull())
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  for (const auto& [id, type] : values)
  {
    Json::Value resource(Json::objectValue);
    resource["ID"] = id;
    resource["Type"] = EnumerationToString(type);
    targetArray.append(std::move(resource));
  }
}
}  // namespace Tessark
