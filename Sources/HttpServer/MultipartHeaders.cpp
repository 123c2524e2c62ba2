// The members of MultipartStreamReader that read the value of one header.

#include "Sources/HttpServer/HeaderSyntax.h"
#include "Sources/HttpServer/MultipartStreamReader.h"
#include "Sources/Logging.h"
#include "Sources/Toolbox.h"

#include <vector>

namespace Tessark
{
namespace
{
using HeaderSyntax::ToLowerCase;

// A lone quote stays.
std::string Unquote(std::string value)
{
  if (value.size() > 1)
  {
    Toolbox::RemoveSurroundingQuotes(value);
  }
  return value;
}

// Splits "main; parameter; parameter" and returns the parameters.
std::vector<std::string> SplitMainValue(std::string& main, const std::string& header)
{
  // front() is read without a check, so Cut() has to return at least one piece, even for an empty
  // header.
  std::vector<std::string> pieces = HeaderSyntax::Cut(header, ';');
  main = ToLowerCase(Toolbox::StripSpaces(pieces.front()));
  pieces.erase(pieces.begin());
  return pieces;
}
}  // namespace

// The lookup is exact, so the keys must be in lower case already, as ParseHeaders() stores them.
// The output keeps its old value on false.
bool MultipartStreamReader::GetMainContentType(std::string& contentType, const HttpHeaders& headers)
{
  const auto header = headers.find("content-type");
  if (header == headers.end())
  {
    return false;
  }
  contentType = header->second;
  return true;
}

// The boundary is written only when a parameter names it, so callers may use it only after a true
// answer.
bool MultipartStreamReader::ParseMultipartContentType(std::string& contentType,
                                                      std::string& subType, std::string& boundary,
                                                      const std::string& contentTypeHeader)
{
  const std::vector<std::string> parameters = SplitMainValue(contentType, contentTypeHeader);
  if (contentType.empty())
  {
    return false;
  }

  subType.clear();
  bool hasBoundary = false;
  for (const std::string& parameter : parameters)
  {
    // A value may hold "=", as boundaries often do.
    const auto pair = HeaderSyntax::SplitPair(parameter, '=');
    if (!pair)
    {
      continue;
    }

    const auto& [name, value] = *pair;
    if (ToLowerCase(name) == "boundary")
    {
      // The value keeps its case, unlike the subtype, because the boundary must match the bytes of
      // the body exactly.
      boundary = Unquote(value);
      // The last boundary parameter decides, both for the text and for the answer.
      hasBoundary = !boundary.empty();
    }
    else if (ToLowerCase(name) == "type")
    {
      subType = Unquote(ToLowerCase(value));
    }
  }
  return hasBoundary;
}

// After a repeated name, the map still holds the arguments read before it.
bool MultipartStreamReader::ParseHeaderArguments(std::string& main,
                                                 std::map<std::string, std::string>& arguments,
                                                 const std::string& header)
{
  const std::vector<std::string> parameters = SplitMainValue(main, header);
  if (main.empty())
  {
    return false;
  }

  arguments.clear();
  for (const std::string& parameter : parameters)
  {
    auto [name, value] = HeaderSyntax::SplitParameter(parameter);
    Toolbox::ToLowerCase(name);

    // Parameters with an empty name are skipped before emplace(), so several of them do not count
    // as a repetition. Names were put in lower case first, so "Name" and "name" do collide.
    if (!name.empty() && !arguments.emplace(name, Unquote(value)).second)
    {
      LOG(ERROR) << "The same argument was provided twice in an HTTP header: \"" << name
                 << "\" in \"" << header << "\"";
      return false;
    }
  }
  return true;
}
}  // namespace Tessark
