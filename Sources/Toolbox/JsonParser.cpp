#include "Sources/Toolbox/JsonParser.h"

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <utility>

namespace Tessark::Internals
{
bool ParseJson(Json::Value& target, std::string& errors, std::string_view source,
               bool collectComments)
{
  Json::CharReaderBuilder builder;
  builder["collectComments"] = collectComments;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());

  // To locate an error, JsonCpp 1.9.5 reads one byte past a text that ends with a carriage return.
  const std::string terminated(source);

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
  return false;
}
}  // namespace Tessark::Internals
