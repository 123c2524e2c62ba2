#include "Plugins/Wrapper/HttpHeaders.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

namespace TessarkPlugins
{
PluginHttpHeaders::PluginHttpHeaders(const HttpHeaders& headers)
{
  for (const auto& [key, value] : headers)
  {
    AddStaticString(key.c_str(), value.c_str());
  }
}

void PluginHttpHeaders::AddStaticString(const char* key, const char* value)
{
  headersKeys_.push_back(key);
  headersValues_.push_back(value);
}

const char* const* PluginHttpHeaders::GetKeys() const
{
  return headersKeys_.empty() ? nullptr : headersKeys_.data();
}

const char* const* PluginHttpHeaders::GetValues() const
{
  return headersValues_.empty() ? nullptr : headersValues_.data();
}

uint32_t PluginHttpHeaders::GetSize() const
{
  return NarrowSize(headersKeys_.size());
}

void DecodeHttpHeaders(HttpHeaders& target, const MemoryBuffer& source)
{
  Json::Value headers;
  source.ToJson(headers);
  if (!headers.isObject())
  {
    Raise(Tessark::ErrorCode_InternalError);
  }

  target.clear();
  for (const std::string& name : headers.getMemberNames())
  {
    if (!headers[name].isString())
    {
      Raise(Tessark::ErrorCode_InternalError);
    }
    target[name] = headers[name].asString();
  }
}
}  // namespace TessarkPlugins
