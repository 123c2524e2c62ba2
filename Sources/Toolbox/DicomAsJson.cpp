/*
 * Turns an object that describes each DICOM element by type and value into a plain object of keys
 * and values. SimplifyDicomAsJson and GetSimplifiedValue call each other, one level deeper for
 * each nested sequence, with the same format throughout. One malformed element ends the whole
 * conversion with an exception.
 */
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <json/value.h>

namespace Tessark
{
namespace
{
// JsonCpp's conversion to text, with the framework's error in place of its own.
std::string GetMemberAsText(const Json::Value& element, const char* key)
{
  // A missing member reads as null, which JsonCpp converts to an empty text, so only an array or
  // an object is refused.
  if (!element.isObject() || !element[key].isConvertibleTo(Json::stringValue))
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  return element[key].asString();
}

std::string GetSimplifiedKey(const std::string& tag, const Json::Value& element,
                             DicomToJsonFormat format)
{
  switch (format)
  {
    case DicomToJsonFormat_Short:
      return tag;
    case DicomToJsonFormat_Human:
      return GetMemberAsText(element, "Name");
    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

Json::Value GetSimplifiedValue(const Json::Value& element, DicomToJsonFormat format)
{
  const std::string type = GetMemberAsText(element, "Type");
  if (type == "String")
  {
    return GetMemberAsText(element, "Value");
  }
  if (type == "TooLong" || type == "Null" || type == "Binary")
  {
    return Json::nullValue;
  }
  if (type != "Sequence" || !element["Value"].isArray())
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  Json::Value items(Json::arrayValue);
  for (const Json::Value& item : element["Value"])
  {
    // append() returns a reference to the new item, which the recursion fills in place.
    Toolbox::SimplifyDicomAsJson(items.append(Json::Value()), item, format);
  }
  return items;
}
}  // namespace

void Toolbox::SimplifyDicomAsJson(Json::Value& target, const Json::Value& source,
                                  DicomToJsonFormat format)
{
  if (!source.isObject())
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  Json::Value simplified(Json::objectValue);
  for (const std::string& tag : source.getMemberNames())
  {
    const std::string key = GetSimplifiedKey(tag, source[tag], format);
    // In the Human format, elements with the same name share one key, and the last of them
    // replaces the others.
    simplified[key] = GetSimplifiedValue(source[tag], format);
  }
  // Assigned last, so that an exception leaves the target as it was.
  target = std::move(simplified);
}
}  // namespace Tessark
