#pragma once

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <list>
#include <map>
#include <set>
#include <string>

namespace TessarkPlugins
{
// A snapshot of the host's configuration, or of one of its sections.
//
// For an absent key, a Lookup answers false and leaves its target, and a Get answers the default. A
// value of the wrong type is logged with its dotted path, and raises BadFileFormat.
class TessarkConfiguration : private boost::noncopyable
{
public:
  // Raises InternalError when the host gives no JSON object, and BadFileFormat when its text is not
  // JSON at all.
  TessarkConfiguration();

  // Empty, unless it loads the host's configuration.
  explicit TessarkConfiguration(bool loadConfiguration);

  // `configuration` must be an object. `path` only serves the error texts.
  TessarkConfiguration(const Json::Value& configuration, const std::string& path);

  const Json::Value& GetJson() const { return configuration_; }

  bool IsSection(const std::string& key) const;

  // An absent key gives an empty section.
  void GetSection(TessarkConfiguration& target, const std::string& key) const;

  bool LookupStringValue(std::string& target, const std::string& key) const;
  bool LookupBooleanValue(bool& target, const std::string& key) const;
  bool LookupFloatValue(float& target, const std::string& key) const;

  // Both refuse real numbers such as 5.0, and anything outside the range of a signed integer.
  bool LookupIntegerValue(int& target, const std::string& key) const;
  bool LookupUnsignedIntegerValue(unsigned int& target, const std::string& key) const;

  // Empties its target first, even when the key is absent.
  bool LookupListOfStrings(std::list<std::string>& target, const std::string& key,
                           bool allowSingleString) const;

  bool LookupSetOfStrings(std::set<std::string>& target, const std::string& key,
                          bool allowSingleString) const;

  std::string GetStringValue(const std::string& key, const std::string& defaultValue) const;
  int GetIntegerValue(const std::string& key, int defaultValue) const;
  unsigned int GetUnsignedIntegerValue(const std::string& key, unsigned int defaultValue) const;
  bool GetBooleanValue(const std::string& key, bool defaultValue) const;
  float GetFloatValue(const std::string& key, float defaultValue) const;

  // An absent key gives an empty dictionary.
  void GetDictionary(std::map<std::string, std::string>& target, const std::string& key) const;

private:
  void LoadConfiguration();
  std::string GetPath(const std::string& key) const;

  // Null when the key is absent.
  const Json::Value* Find(const std::string& key) const;

  template <typename T>
  bool Lookup(T& target, const std::string& key, bool (Json::Value::*fits)() const,
              const char* complaint) const;

  // Unless the condition holds, complains about the option and raises.
  void Require(bool condition, const std::string& key, const char* complaint) const;

  Json::Value configuration_;  // Always an object.
  std::string path_;
};
}  // namespace TessarkPlugins
