#include "Plugins/Wrapper/JsonText.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <json/reader.h>

#include <memory>

namespace TessarkPlugins
{
namespace
{
bool ReadJsonInternal(Json::Value& target, const void* buffer, size_t size, bool collectComments)
{
  // JsonCpp may look at the byte after a bad text, and a block of the host has no such byte.
  const std::string text(Tessark::ViewBytes(buffer, size));

  Json::CharReaderBuilder builder;
  builder["collectComments"] = collectComments;
  std::string reason;
  try
  {
    if (std::unique_ptr<Json::CharReader>(builder.newCharReader())
            ->parse(text.data(), text.data() + size, &target, &reason))
    {
      return true;
    }
  }
  catch (const Json::Exception& tooDeep)
  {
    reason = tooDeep.what();
  }

  LogError("Cannot parse JSON: " + reason);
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
