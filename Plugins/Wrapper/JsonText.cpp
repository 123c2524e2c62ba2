#include "Plugins/Wrapper/JsonText.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/JsonParser.h"
#include "Sources/ViewBytes.h"

namespace TessarkPlugins
{
namespace
{
bool ReadJsonInternal(Json::Value& target, const void* buffer, size_t size, bool collectComments)
{
  std::string errors;
  if (Tessark::Internals::ParseJson(target, errors, Tessark::ViewBytes(buffer, size),
                                    collectComments))
  {
    return true;
  }

  LogError("Cannot parse JSON: " + errors);
  return false;
}
}  // namespace

bool ReadJson(Json::Value& target, const std::string& source)
{
  return ReadJson(target, source.data(), source.size());
}

bool ReadJson(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJsonInternal(target, buffer, size, true);
}

bool ReadJsonWithoutComments(Json::Value& target, const std::string& source)
{
  return ReadJsonWithoutComments(target, source.data(), source.size());
}

bool ReadJsonWithoutComments(Json::Value& target, const void* buffer, size_t size)
{
  return ReadJsonInternal(target, buffer, size, false);
}

void WriteFastJson(std::string& target, const Json::Value& source)
{
  Tessark::Toolbox::WriteFastJson(target, source);
}

void WriteStyledJson(std::string& target, const Json::Value& source)
{
  Tessark::Toolbox::WriteStyledJson(target, source);
}

void Internals::ConvertToJson(Json::Value& target, const void* buffer, size_t size,
                              bool collectComments)
{
  if (!ReadJsonInternal(target, buffer, size, collectComments))
  {
    LogAndRaise("Cannot convert some memory buffer to JSON", Tessark::ErrorCode_BadFileFormat);
  }
}
}  // namespace TessarkPlugins
