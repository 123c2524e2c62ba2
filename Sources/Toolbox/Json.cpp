#include "Sources/Logging.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <limits>

namespace Tessark
{
namespace
{
bool Parse(Json::Value& target, std::string_view source, bool collectComments)
{
  Json::CharReaderBuilder builder;
  builder["collectComments"] = collectComments;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());

  // To locate an error, JsonCpp 1.9.5 reads one byte past a text that ends with a carriage return.
  const std::string terminated(source);

  std::string errors;
  try
  {
    Json::Value parsed;
    if (reader->parse(terminated.data(), terminated.data() + terminated.size(), &parsed, &errors))
    {
      target = std::move(parsed);
      return true;
    }
  }
  catch (const Json::Exception& e)
  {
    // Nesting beyond the reader's limit is an exception, not a syntax error.
    errors = e.what();
  }

  LOG(ERROR) << "Cannot parse JSON: " << errors;
  return false;
}

std::string Write(const Json::Value& source, const char* indentation)
{
  Json::StreamWriterBuilder builder;
  builder["indentation"] = indentation;
  return Json::writeString(builder, source);
}

bool HasField(const Json::Value& json, const std::string& key, Json::ValueType expectedType)
{
  if (!json.isObject() || !json.isMember(key))
  {
    return false;
  }
  if (json[key].type() != expectedType)
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  return true;
}

// JsonCpp's conversion to text, with the framework's error in place of its own.
std::string GetMemberAsText(const Json::Value& element, const char* key)
{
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
    Toolbox::SimplifyDicomAsJson(items.append(Json::Value()), item, format);
  }
  return items;
}
}  // namespace

bool Toolbox::ReadJson(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJson(target, std::string_view(static_cast<const char*>(buffer), size));
}

bool Toolbox::ReadJson(Json::Value& target, std::string_view source)
{
  return Parse(target, source, true);
}

bool Toolbox::ReadJsonWithoutComments(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJsonWithoutComments(target, std::string_view(static_cast<const char*>(buffer), size));
}

bool Toolbox::ReadJsonWithoutComments(Json::Value& target, std::string_view source)
{
  return Parse(target, source, false);
}

void Toolbox::WriteFastJson(std::string& target, const Json::Value& source)
{
  target = Write(source, "");
}

void Toolbox::WriteStyledJson(std::string& target, const Json::Value& source)
{
  target = Write(source, "   ");
}

std::string Toolbox::GetJsonStringField(const Json::Value& json, const std::string& key,
                                        const std::string& defaultValue)
{
  return HasField(json, key, Json::stringValue) ? json[key].asString() : defaultValue;
}

bool Toolbox::GetJsonBooleanField(const Json::Value& json, const std::string& key,
                                  bool defaultValue)
{
  return HasField(json, key, Json::booleanValue) ? json[key].asBool() : defaultValue;
}

int Toolbox::GetJsonIntegerField(const Json::Value& json, const std::string& key, int defaultValue)
{
  if (!HasField(json, key, Json::intValue))
  {
    return defaultValue;
  }
  if (!json[key].isInt())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return json[key].asInt();
}

unsigned int Toolbox::GetJsonUnsignedIntegerField(const Json::Value& json, const std::string& key,
                                                  unsigned int defaultValue)
{
  if (defaultValue > static_cast<unsigned int>(std::numeric_limits<int>::max()))
  {
    throw TessarkException(ErrorCode_InternalError, "Default value too large to fit in a int");
  }

  const int value = GetJsonIntegerField(json, key, static_cast<int>(defaultValue));
  if (value < 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return static_cast<unsigned int>(value);
}

void Toolbox::CopyJsonWithoutComments(Json::Value& target, const Json::Value& source)
{
  Json::Value copy(source.type());
  if (source.isArray())
  {
    // By index, since iterators skip the elements that were never assigned.
    for (Json::ArrayIndex i = 0; i < source.size(); i++)
    {
      CopyJsonWithoutComments(copy[i], source[i]);
    }
  }
  else if (source.isObject())
  {
    for (const std::string& name : source.getMemberNames())
    {
      CopyJsonWithoutComments(copy[name], source[name]);
    }
  }
  else
  {
    copy.copyPayload(source);
  }
  target = std::move(copy);
}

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
    simplified[key] = GetSimplifiedValue(source[tag], format);
  }
  target = std::move(simplified);
}
}  // namespace Tessark
