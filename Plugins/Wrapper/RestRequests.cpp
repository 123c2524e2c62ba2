/*
 * Converts the parallel key and value arrays of a request into maps, or back into a query string.
 * Both maps come from one helper, which replaces the former content of the result.
 */
#include "Plugins/Wrapper/RestRequests.h"

namespace TessarkPlugins
{
namespace
{
std::string GetText(const char* value)
{
  // Building a std::string from a null pointer is undefined, and a key without a value may have
  // one.
  return value == nullptr ? "" : value;
}

std::map<std::string, std::string> ReadPairs(uint32_t count, const char* const* keys,
                                             const char* const* values)
{
  std::map<std::string, std::string> pairs;
  for (uint32_t i = 0; i < count; i++)
  {
    pairs[keys[i]] = GetText(values[i]);
  }
  return pairs;
}
}  // namespace

void GetGetArguments(GetArguments& result, const TessarkPluginHttpRequest* request)
{
  result = ReadPairs(request->getCount, request->getKeys, request->getValues);
}

void GetHttpHeaders(HttpHeaders& result, const TessarkPluginHttpRequest* request)
{
  result = ReadPairs(request->headersCount, request->headersKeys, request->headersValues);
}

void SerializeGetArguments(std::string& output, const TessarkPluginHttpRequest* request)
{
  output.clear();
  for (uint32_t i = 0; i < request->getCount; i++)
  {
    const std::string value = GetText(request->getValues[i]);
    output += i == 0 ? "" : "&";
    output += request->getKeys[i];
    // Null and empty values look alike by now, so both "b" and "b=" come out as "b".
    output += value.empty() ? "" : "=" + value;
  }
}
}  // namespace TessarkPlugins
