#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"

#include <limits>

namespace Tessark
{
namespace
{
[[noreturn]] void RaiseExpected(const char* kind, const std::string& field)
{
  throw TessarkException(ErrorCode_BadFileFormat,
                         std::string(kind) + " expected in field: " + field);
}

[[noreturn]] void RaiseDoesNotFit(const char* reason, const std::string& field)
{
  throw TessarkException(ErrorCode_BadParameterType,
                         std::string(reason) + " in field '" + field + "'");
}

// Null when there is no such member.
const Json::Value& FindMember(const Json::Value& value, const std::string& field)
{
  return value.isObject() ? value[field] : Json::Value::nullSingleton();
}

const Json::Value& GetMember(const Json::Value& value, const std::string& field,
                             Json::ValueType type, const char* kind)
{
  const Json::Value& member = FindMember(value, field);
  if (member.type() != type)
  {
    RaiseExpected(kind, field);
  }
  return member;
}

int64_t ReadInteger64(const Json::Value& value, const std::string& field)
{
  // Not isIntegral(), which accepts a real without a fraction.
  const Json::Value& member = FindMember(value, field);
  if (member.type() != Json::intValue && member.type() != Json::uintValue)
  {
    RaiseExpected("Integer value", field);
  }
  return member.asInt64();
}

DicomTag ParseTag(const std::string& text, const char* kind, const std::string& field)
{
  DicomTag tag(0, 0);
  if (!DicomTag::ParseHexadecimal(tag, text.c_str()))
  {
    RaiseExpected(kind, field);
  }
  return tag;
}

std::string GetText(const Json::Value& item, const char* kind, const std::string& field)
{
  if (!item.isString())
  {
    RaiseExpected(kind, field);
  }
  return item.asString();
}
}  // namespace

std::string SerializationToolbox::ReadString(const Json::Value& value, const std::string& field)
{
  return GetMember(value, field, Json::stringValue, "String value").asString();
}

int SerializationToolbox::ReadInteger(const Json::Value& value, const std::string& field)
{
  const int64_t number = ReadInteger64(value, field);
  if (number > std::numeric_limits<int>::max())
  {
    RaiseDoesNotFit("Value too large to fit in an integer", field);
  }
  if (number < std::numeric_limits<int>::min())
  {
    RaiseDoesNotFit("Value too small to fit in an integer", field);
  }
  return static_cast<int>(number);
}

unsigned int SerializationToolbox::ReadUnsignedInteger(const Json::Value& value,
                                                       const std::string& field)
{
  const int64_t number = ReadInteger64(value, field);
  if (number < 0)
  {
    RaiseDoesNotFit("Negative value found while expecting an unsigned int", field);
  }
  if (number > std::numeric_limits<unsigned int>::max())
  {
    RaiseDoesNotFit("Value too large to fit in an unsigned int", field);
  }
  return static_cast<unsigned int>(number);
}

bool SerializationToolbox::ReadBoolean(const Json::Value& value, const std::string& field)
{
  return GetMember(value, field, Json::booleanValue, "Boolean value").asBool();
}

std::string SerializationToolbox::ReadString(const Json::Value& value, const std::string& field,
                                             const std::string& defaultValue)
{
  return value.isMember(field) ? ReadString(value, field) : defaultValue;
}

int SerializationToolbox::ReadInteger(const Json::Value& value, const std::string& field,
                                      int defaultValue)
{
  return value.isMember(field) ? ReadInteger(value, field) : defaultValue;
}

unsigned int SerializationToolbox::ReadUnsignedInteger(const Json::Value& value,
                                                       const std::string& field,
                                                       unsigned int defaultValue)
{
  return value.isMember(field) ? ReadUnsignedInteger(value, field) : defaultValue;
}

void SerializationToolbox::ReadArrayOfStrings(std::vector<std::string>& target,
                                              const Json::Value& valueArray)
{
  const char* const details = "List of strings expected";
  if (!valueArray.isArray())
  {
    throw TessarkException(ErrorCode_BadFileFormat, details);
  }

  target.resize(valueArray.size());
  for (Json::ArrayIndex i = 0; i < valueArray.size(); i++)
  {
    if (!valueArray[i].isString())
    {
      throw TessarkException(ErrorCode_BadFileFormat, details);
    }
    target[i] = valueArray[i].asString();
  }
}

void SerializationToolbox::ReadArrayOfStrings(std::vector<std::string>& target,
                                              const Json::Value& valueObject,
                                              const std::string& field)
{
  const char* const kind = "List of strings";
  const Json::Value& array = GetMember(valueObject, field, Json::arrayValue, kind);
  try
  {
    ReadArrayOfStrings(target, array);
  }
  catch (const TessarkException&)
  {
    RaiseExpected(kind, field);
  }
}

void SerializationToolbox::ReadListOfStrings(std::list<std::string>& target,
                                             const Json::Value& value, const std::string& field)
{
  std::vector<std::string> items;
  ReadArrayOfStrings(items, value, field);
  target.assign(items.begin(), items.end());
}

void SerializationToolbox::ReadSetOfStrings(std::set<std::string>& target,
                                            const Json::Value& valueArray)
{
  std::vector<std::string> items;
  ReadArrayOfStrings(items, valueArray);
  target = std::set<std::string>(items.begin(), items.end());
}

void SerializationToolbox::ReadSetOfStrings(std::set<std::string>& target,
                                            const Json::Value& valueObject,
                                            const std::string& field)
{
  std::vector<std::string> items;
  ReadArrayOfStrings(items, valueObject, field);
  target = std::set<std::string>(items.begin(), items.end());
}

void SerializationToolbox::ReadSetOfTags(std::set<DicomTag>& target, const Json::Value& value,
                                         const std::string& field)
{
  const char* const kind = "Set of DICOM tags";
  const Json::Value& array = GetMember(value, field, Json::arrayValue, kind);

  target.clear();
  for (const Json::Value& item : array)
  {
    target.insert(ParseTag(GetText(item, kind, field), kind, field));
  }
}

void SerializationToolbox::ReadMapOfStrings(std::map<std::string, std::string>& target,
                                            const Json::Value& value, const std::string& field)
{
  const Json::Value& object =
      GetMember(value, field, Json::objectValue, "Associative array of strings to strings");

  target.clear();
  for (const std::string& name : object.getMemberNames())
  {
    target[name] = GetText(object[name], "Associative array of string to strings", field);
  }
}

void SerializationToolbox::ReadMapOfTags(std::map<DicomTag, std::string>& target,
                                         const Json::Value& value, const std::string& field)
{
  const char* const kind = "Associative array of DICOM tags to strings";
  const Json::Value& object = GetMember(value, field, Json::objectValue, kind);

  target.clear();
  for (const std::string& name : object.getMemberNames())
  {
    target[ParseTag(name, kind, field)] = GetText(object[name], kind, field);
  }
}

void SerializationToolbox::ReadMapOfResourcesAndTypes(std::map<std::string, ResourceType>& target,
                                                      const Json::Value& value,
                                                      const std::string& field)
{
  const Json::Value& array = GetMember(value, field, Json::arrayValue, "Array");

  target.clear();
  for (const Json::Value& item : array)
  {
    target[item["ID"].asString()] = StringToResourceType(item["Type"].asString());
  }
}
}  // namespace Tessark
