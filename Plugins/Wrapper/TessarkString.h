#pragma once

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <string>

namespace TessarkPlugins
{
// Owns a zero-terminated text that the host allocated, or none. Without a context the text cannot
// be released: the destructor then leaves it behind.
class TessarkString : private boost::noncopyable
{
public:
  TessarkString() = default;

  // Takes ownership. `str` may be null.
  explicit TessarkString(char* str) : str_(str) {}

  ~TessarkString();

  void Clear();

  // Takes ownership. `str` may be null.
  void Assign(char* str);

  // Null when there is no text.
  const char* GetContent() const { return str_; }

  void ToString(std::string& target) const;

  // Raise InternalError when there is no text, and BadFileFormat when it is not JSON.
  void ToJson(Json::Value& target) const;
  void ToJsonWithoutComments(Json::Value& target) const;

private:
  void Parse(Json::Value& target, bool collectComments) const;

  char* str_ = nullptr;
};
}  // namespace TessarkPlugins
