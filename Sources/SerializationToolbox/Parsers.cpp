#include "Sources/SerializationToolbox.h"
#include "Sources/Toolbox.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>

#include <type_traits>

namespace Tessark
{
namespace
{
template <typename Number>
bool ParseNumber(Number& target, std::string_view source)
{
  const std::string text = Toolbox::StripSpaces(source);

  // Boost would wrap a negative number around.
  if (text.empty() || (std::is_unsigned_v<Number> && text.front() == '-'))
  {
    return false;
  }
  return boost::conversion::try_lexical_convert(text, target);
}

std::string_view GetFirstItem(std::string_view source)
{
  return source.substr(0, source.find('\\'));
}
}  // namespace

bool SerializationToolbox::ParseInteger32(int32_t& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseInteger64(int64_t& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseUnsignedInteger(unsigned int& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseUnsignedInteger32(uint32_t& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseUnsignedInteger64(uint64_t& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseFloat(float& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseDouble(double& target, std::string_view source)
{
  return ParseNumber(target, source);
}

bool SerializationToolbox::ParseFirstInteger32(int32_t& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseFirstInteger64(int64_t& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseFirstUnsignedInteger32(uint32_t& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseFirstUnsignedInteger64(uint64_t& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseFirstFloat(float& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseFirstDouble(double& target, std::string_view source)
{
  return ParseNumber(target, GetFirstItem(source));
}

bool SerializationToolbox::ParseBoolean(bool& result, std::string_view value)
{
  const bool isTrue = value == "1" || value == "true";
  if (!isTrue && value != "0" && value != "false")
  {
    return false;
  }
  result = isTrue;
  return true;
}
}  // namespace Tessark
