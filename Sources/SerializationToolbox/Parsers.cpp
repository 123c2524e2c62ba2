#include "Sources/SerializationToolbox.h"
#include "Sources/Toolbox.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <type_traits>

namespace Tessark
{
namespace
{
// Not boost::lexical_cast, which follows the host's locale: a German one reads "1.500" as 1500.
template <typename Number>
bool ParseNumber(Number& target, std::string_view source)
{
  std::string text = Toolbox::StripSpaces(source);
  if (Toolbox::StartsWith(text, "+") && !Toolbox::StartsWith(text, "+-"))
  {
    text.erase(0, 1);
  }

  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, target);
  if (std::is_floating_point_v<Number> && stop == end && error == std::errc::result_out_of_range)
  {
    // A stream rounds a real that is too small to zero, and refuses only one that is too large.
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    return !(stream >> target).fail();
  }
  return stop == end && error == std::errc();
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
