/*
 * Reads typed options from a JSON object that is either the host's whole configuration or one
 * section of it. Every access by key goes through Find, and a value of the wrong type ends in an
 * error that names its full path. The Lookup functions do the checks, and the scalar Get functions
 * only add a default to them. GetSection copies a subsection into another object and extends its
 * path, so errors stay precise at any depth.
 */
#include "Plugins/Wrapper/TessarkConfiguration.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/TessarkString.h"

#include <cassert>
#include <cmath>

namespace TessarkPlugins
{
namespace
{
// Tells a number that is too large from one that has a fraction part or an exponent.
// 99999999999999999999 does not fit in 64 bits and is held as a real of about 1e20, above 2^63, so
// it counts as an integer; 5.0 is a real far below that and does not.
bool IsWrittenAsInteger(const Json::Value& value)
{
  // JsonCpp reads an integer that overflows 64 bits as a real number.
  return value.type() == Json::intValue || value.type() == Json::uintValue ||
         (value.type() == Json::realValue && std::abs(value.asDouble()) >= 0x1p63);
}
}  // namespace

TessarkConfiguration::TessarkConfiguration() : TessarkConfiguration(true) {}

// Starting from an empty object, not from a null value, keeps the class usable when nothing is
// loaded.
TessarkConfiguration::TessarkConfiguration(bool loadConfiguration) :
  configuration_(Json::objectValue)
{
  if (loadConfiguration)
  {
    LoadConfiguration();
  }
}

TessarkConfiguration::TessarkConfiguration(const Json::Value& configuration,
                                           const std::string& path) :
  configuration_(configuration), path_(path)
{
}

bool TessarkConfiguration::IsSection(const std::string& key) const
{
  const Json::Value* value = Find(key);
  return value != nullptr && value->isObject();
}

void TessarkConfiguration::GetSection(TessarkConfiguration& target, const std::string& key) const
{
  // Set before the type check, because the error text below reads the path from the target.
  target.path_ = GetPath(key);
  const Json::Value* value = Find(key);
  if (value != nullptr && !value->isObject())
  {
    LogAndRaise("The configuration section \"" + target.path_ +
                    "\" is not an associative array as expected",
                Tessark::ErrorCode_BadFileFormat);
  }
  // This is a copy, so the section does not depend on the lifetime of its parent.
  target.configuration_ = value == nullptr ? Json::Value(Json::objectValue) : *value;
}

// `fits` is the JsonCpp test that must hold before as<T>() converts the value. The target is
// written after that test, so it keeps its old value when the test raises.
template <typename T>
bool TessarkConfiguration::Lookup(T& target, const std::string& key,
                                  bool (Json::Value::*fits)() const, const char* complaint) const
{
  const Json::Value* value = Find(key);
  if (value != nullptr)
  {
    Require((value->*fits)(), key, complaint);
    target = value->as<T>();
  }
  return value != nullptr;
}

bool TessarkConfiguration::LookupStringValue(std::string& target, const std::string& key) const
{
  return Lookup(target, key, &Json::Value::isString, " is not a string as expected");
}

bool TessarkConfiguration::LookupBooleanValue(bool& target, const std::string& key) const
{
  return Lookup(target, key, &Json::Value::isBool, " is not a Boolean as expected");
}

bool TessarkConfiguration::LookupFloatValue(float& target, const std::string& key) const
{
  return Lookup(target, key, &Json::Value::isNumeric, " is not a number as expected");
}

bool TessarkConfiguration::LookupIntegerValue(int& target, const std::string& key) const
{
  const Json::Value* value = Find(key);
  if (value != nullptr)
  {
    // The order decides the complaint: 5.0 fails here, while 3000000000 passes and fails the range
    // test below. JsonCpp's isInt() accepts 5.0, so it cannot replace this test.
    Require(IsWrittenAsInteger(*value), key, " is not an integer as expected");
    Require(value->isInt(), key, " is too large to fit in an integer");
    target = value->asInt();
  }
  return value != nullptr;
}

bool TessarkConfiguration::LookupUnsignedIntegerValue(unsigned int& target,
                                                      const std::string& key) const
{
  // Read as a signed integer first, so the largest value accepted is 2147483647. Zero passes the
  // sign test and -1 does not.
  int value = 0;
  if (!LookupIntegerValue(value, key))
  {
    return false;
  }
  Require(value >= 0, key, " is not a positive integer as expected");
  target = static_cast<unsigned int>(value);
  return true;
}

bool TessarkConfiguration::LookupListOfStrings(std::list<std::string>& target,
                                               const std::string& key, bool allowSingleString) const
{
  constexpr const char* COMPLAINT = " is not a list of strings as expected";

  target.clear();
  const Json::Value* value = Find(key);
  if (value == nullptr)
  {
    return false;
  }
  if (allowSingleString && value->isString())
  {
    target.push_back(value->asString());
    return true;
  }

  Require(value->isArray(), key, COMPLAINT);
  for (const Json::Value& element : *value)
  {
    Require(element.isString(), key, COMPLAINT);
    // Elements are added as they are checked, so ["a", 1] raises with "a" already in the target.
    target.push_back(element.asString());
  }
  return true;
}

bool TessarkConfiguration::LookupSetOfStrings(std::set<std::string>& target, const std::string& key,
                                              bool allowSingleString) const
{
  // The local list keeps `target` unchanged when the key is absent or the value is refused.
  // Duplicates merge in the set: ["a", "b", "a"] gives two entries.
  std::list<std::string> strings;
  if (!LookupListOfStrings(strings, key, allowSingleString))
  {
    return false;
  }
  target = std::set<std::string>(strings.begin(), strings.end());
  return true;
}

std::string TessarkConfiguration::GetStringValue(const std::string& key,
                                                 const std::string& defaultValue) const
{
  std::string value;
  return LookupStringValue(value, key) ? value : defaultValue;
}

int TessarkConfiguration::GetIntegerValue(const std::string& key, int defaultValue) const
{
  int value = 0;
  return LookupIntegerValue(value, key) ? value : defaultValue;
}

unsigned int TessarkConfiguration::GetUnsignedIntegerValue(const std::string& key,
                                                           unsigned int defaultValue) const
{
  unsigned int value = 0;
  return LookupUnsignedIntegerValue(value, key) ? value : defaultValue;
}

bool TessarkConfiguration::GetBooleanValue(const std::string& key, bool defaultValue) const
{
  bool value = false;
  // The choice rests on whether the key was found, so a stored false wins over a default of true.
  return LookupBooleanValue(value, key) ? value : defaultValue;
}

float TessarkConfiguration::GetFloatValue(const std::string& key, float defaultValue) const
{
  float value = 0;
  return LookupFloatValue(value, key) ? value : defaultValue;
}

void TessarkConfiguration::GetDictionary(std::map<std::string, std::string>& target,
                                         const std::string& key) const
{
  target.clear();
  if (const Json::Value* value = Find(key))
  {
    Require(value->isObject(), key, " is not an object as expected");
    for (const std::string& name : value->getMemberNames())
    {
      const Json::Value& member = (*value)[name];
      // The complaint names the dictionary's own key, not the member that failed.
      Require(member.isString(), key, " is not a dictionary mapping strings to strings");
      target[name] = member.asString();
    }
  }
}

void TessarkConfiguration::LoadConfiguration()
{
  const TessarkString text(QueryService(_TessarkPluginService_GetConfiguration, {},
                                        &_TessarkPluginRetrieveDynamicString::result));
  // A null text means that the host gave no configuration, so this must be tested before parsing.
  if (text.GetContent() == nullptr)
  {
    LogAndRaise("Cannot access the Tessark configuration", Tessark::ErrorCode_InternalError);
  }

  text.ToJsonWithoutComments(configuration_);
  // Valid JSON may still be an array or a number, and Find relies on an object.
  if (!configuration_.isObject())
  {
    LogAndRaise("Unable to read the Tessark configuration", Tessark::ErrorCode_InternalError);
  }
}

std::string TessarkConfiguration::GetPath(const std::string& key) const
{
  // With the path "A", the key "B" gives "A.B"; at the top level it stays "B".
  return path_.empty() ? key : path_ + "." + key;
}

const Json::Value* TessarkConfiguration::Find(const std::string& key) const
{
  assert(configuration_.isObject());
  // Returns null for an absent key and does not add it. A key that is present with the value null
  // is found, so it fails the type checks and does not get the default.
  return configuration_.find(key.data(), key.data() + key.size());
}

void TessarkConfiguration::Require(bool condition, const std::string& key,
                                   const char* complaint) const
{
  if (!condition)
  {
    // Each complaint starts with a space because it directly follows the closing quote.
    LogAndRaise("The configuration option \"" + GetPath(key) + "\"" + complaint,
                Tessark::ErrorCode_BadFileFormat);
  }
}
}  // namespace TessarkPlugins
