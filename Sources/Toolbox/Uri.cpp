#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/Toolbox/Ascii.h"

#include <boost/algorithm/hex.hpp>
#include <boost/regex.hpp>

#include <algorithm>
#include <iterator>
#include <optional>

namespace Tessark
{
namespace
{
constexpr size_t ESCAPE_LENGTH = 3;

// The byte that "%XX" at the start of the text stands for.
std::optional<char> LookupEscapedByte(std::string_view text)
{
  if (text.size() >= ESCAPE_LENGTH && text[0] == '%')
  {
    const std::optional<unsigned int> high = Ascii::LookupHexadecimalDigit(text[1]);
    const std::optional<unsigned int> low = Ascii::LookupHexadecimalDigit(text[2]);
    if (high && low)
    {
      return static_cast<char>(*high * 16 + *low);
    }
  }
  return std::nullopt;
}
}  // namespace

void Toolbox::UriEncode(std::string& target, std::string_view source)
{
  std::string encoded;
  encoded.reserve(source.size());
  for (const char c : source)
  {
    if (Ascii::IsAlphanumeric(c) || Ascii::IsOneOf(c, "-._~"))
    {
      encoded += c;
    }
    else
    {
      encoded += '%';
      boost::algorithm::hex(&c, &c + 1, std::back_inserter(encoded));
    }
  }
  target = std::move(encoded);
}

void Toolbox::UriEncode(std::string& target, const std::vector<std::string>& pathTokens)
{
  std::vector<std::string> encoded = pathTokens;
  for (std::string& token : encoded)
  {
    UriEncode(token, token);
  }
  JoinStrings(target, encoded, "/");
}

void Toolbox::UrlDecode(std::string& s)
{
  std::string decoded;
  decoded.reserve(s.size());
  for (std::string_view rest = s; !rest.empty();)
  {
    if (const std::optional<char> byte = LookupEscapedByte(rest))
    {
      decoded += *byte;
      rest.remove_prefix(ESCAPE_LENGTH);
    }
    else
    {
      decoded += rest.front() == '+' ? ' ' : rest.front();
      rest.remove_prefix(1);
    }
  }
  s = std::move(decoded);
}

void Toolbox::SplitUriComponents(UriComponents& components, std::string_view uri)
{
  if (!StartsWith(uri, "/"))
  {
    components.clear();
    throw TessarkException(ErrorCode_UriSyntax);
  }

  SplitString(components, uri.substr(1), '/');
  if (std::find(components.begin(), components.end(), "") != components.end())
  {
    throw TessarkException(ErrorCode_UriSyntax);
  }
}

void Toolbox::TruncateUri(UriComponents& target, const UriComponents& source, size_t fromLevel)
{
  target = UriComponents(source.begin() + std::min(fromLevel, source.size()), source.end());
}

bool Toolbox::IsChildUri(const UriComponents& baseUri, const UriComponents& testedUri)
{
  return testedUri.size() >= baseUri.size() &&
         std::equal(baseUri.begin(), baseUri.end(), testedUri.begin());
}

std::string Toolbox::FlattenUri(const UriComponents& components, size_t fromLevel)
{
  std::string path;
  for (size_t level = fromLevel; level < components.size(); level++)
  {
    path += "/" + components[level];
  }
  return path.empty() ? "/" : path;
}

std::string Toolbox::JoinUri(std::string_view base, std::string_view uri)
{
  std::string result(base);
  if (!base.empty() && !uri.empty())
  {
    if (base.back() != '/')
    {
      result += '/';
    }
    if (uri.front() == '/')
    {
      uri.remove_prefix(1);
    }
  }
  result += uri;
  return result;
}

void Toolbox::EncodeDataUriScheme(std::string& result, std::string_view mime,
                                  std::string_view content)
{
  std::string encoded;
  EncodeBase64(encoded, content);
  result = "data:" + std::string(mime) + ";base64," + encoded;
}

bool Toolbox::DecodeDataUriScheme(std::string& mime, std::string& content, std::string_view source)
{
  const boost::regex pattern("data:([^;]+);base64,([a-zA-Z0-9=+/]*)", boost::regex::icase);

  // A copy, since the source may be one of the outputs.
  const std::string uri(source.substr(0, source.find('\0')));
  boost::smatch match;
  if (!boost::regex_match(uri, match, pattern))
  {
    return false;
  }

  mime = match.str(1);
  DecodeBase64(content, match.str(2));
  return true;
}
}  // namespace Tessark
