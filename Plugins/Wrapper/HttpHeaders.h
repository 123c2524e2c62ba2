#pragma once

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TessarkPlugins
{
class MemoryBuffer;

using HttpHeaders = std::map<std::string, std::string>;

// Headers as the arrays of a record. They point into the map, which must outlive them unchanged.
class PluginHttpHeaders : private boost::noncopyable
{
public:
  explicit PluginHttpHeaders(const HttpHeaders& headers);
  explicit PluginHttpHeaders(HttpHeaders&& headers) = delete;

  // Appends a pair of constant texts.
  void AddStaticString(const char* key, const char* value);

  // Null when there is no header.
  const char* const* GetKeys() const;
  const char* const* GetValues() const;

  uint32_t GetSize() const;

private:
  std::vector<const char*> headersKeys_;
  std::vector<const char*> headersValues_;
};

// Reads the headers of an answer, which the host gives as a JSON object of texts. Other JSON raises
// InternalError; what is not JSON raises as MemoryBuffer::ToJson() does.
void DecodeHttpHeaders(HttpHeaders& target, const MemoryBuffer& source);
}  // namespace TessarkPlugins
