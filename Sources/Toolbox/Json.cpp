#include "Sources/Logging.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/JsonParser.h"
#include "Sources/ViewBytes.h"

#include <json/value.h>
#include <json/writer.h>

#include <limits>

namespace Tessark
{
namespace
{
bool Parse(Json::Value& target, std::string_view source, bool collectComments)
{
  std::string errors;
  if (Internals::ParseJson(target, errors, source, collectComments))
  {
    return true;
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
}  // namespace

bool Toolbox::ReadJson(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJson(target, ViewBytes(buffer, size));
}

bool Toolbox::ReadJson(Json::Value& target, std::string_view source)
{
  return Parse(target, source, true);
}

bool Toolbox::ReadJsonWithoutComments(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJsonWithoutComments(target, ViewBytes(buffer, size));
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
}  // namespace Tessark
