/*
 * Selects one registered handler for an Accept header. ParseAccept turns the header into media
 * ranges; Apply then finds the preferred range of each handler, and among those pairs the
 * preferred handler. Reference carries such a pair and defines the order used in both steps. It
 * holds bare pointers, so the ranges and the handlers must stay in place until the chosen one has
 * been called.
 */
#include "Sources/HttpServer/HttpContentNegociation.h"

#include "Sources/HttpServer/HeaderSyntax.h"
#include "Sources/HttpServer/HttpToolbox.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace Tessark
{
namespace
{
using Dictionary = HttpContentNegociation::Dictionary;

// One entry of an Accept header.
struct MediaRange
{
  std::string type;
  std::string subtype;
  Dictionary parameters;
  float quality;

  uint8_t GetSpecificity() const { return subtype != "*" ? 2 : type != "*" ? 1 : 0; }
};

float ParseQuality(const Dictionary& parameters)
{
  const std::string text = HttpToolbox::GetArgument(parameters, "q", "1");

  // Written so that NaN fails.
  float quality;
  if (SerializationToolbox::ParseFloat(quality, text) && quality >= 0 && quality <= 1)
  {
    return quality;
  }
  throw TessarkException(
      ErrorCode_BadRequest,
      "Quality parameter out of range in a HTTP request (must be between 0 and 1): " + text);
}

std::vector<MediaRange> ParseAccept(const std::string& accept)
{
  std::vector<MediaRange> ranges;
  for (const std::string& entry : HeaderSyntax::Cut(accept, ','))
  {
    const std::vector<std::string> pieces = HeaderSyntax::Cut(entry, ';');
    // Entries without a slash are skipped, among them the empty piece that a trailing comma
    // leaves.
    if (const auto mime = HeaderSyntax::SplitPair(pieces.front(), '/'))
    {
      Dictionary parameters;
      for (size_t i = 1; i < pieces.size(); i++)
      {
        auto [name, value] = HeaderSyntax::SplitParameter(pieces[i]);
        Toolbox::RemoveSurroundingQuotes(value);
        // A repeated parameter keeps its last value.
        parameters[name] = value;
      }
      ranges.push_back({mime->first, mime->second, parameters, ParseQuality(parameters)});
    }
  }
  return ranges;
}
}  // namespace

// A handler together with a range that covers it.
struct HttpContentNegociation::Reference
{
  const Handler* handler_;
  const MediaRange* range_;

  void Call() const { handler_->Call(range_->parameters); }

  // Whether the other is preferred. The ranges lie in one vector, so their addresses are in the
  // order of the header.
  bool operator<(const Reference& other) const
  {
    return std::tuple(range_->GetSpecificity(), range_->quality, other.range_) <
           std::tuple(other.range_->GetSpecificity(), other.range_->quality, range_);
  }

  void OfferTo(std::optional<Reference>& best) const
  {
    if (!best || *best < *this)
    {
      best = *this;
    }
  }
};

bool HttpContentNegociation::Handler::IsMatch(const std::string& type,
                                              const std::string& subtype) const
{
  if (subtype == "*")
  {
    return type == "*" || type == type_;
  }
  return type == type_ && subtype == subtype_;
}

void HttpContentNegociation::Handler::Call(const Dictionary& parameters) const
{
  handler_.Handle(type_, subtype_, parameters);
}

void HttpContentNegociation::Register(const std::string& mime, IHandler& handler)
{
  const auto split = HeaderSyntax::SplitPair(mime, '/');
  if (!split || split->first == "*" || split->second == "*")
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  handlers_.push_back({split->first, split->second, handler});
}

bool HttpContentNegociation::Apply(const Dictionary& headers) const
{
  return Apply(HttpToolbox::GetArgument(headers, "accept", "*/*"));
}

bool HttpContentNegociation::Apply(const std::string& accept) const
{
  const std::vector<MediaRange> ranges = ParseAccept(accept);

  std::optional<Reference> best;
  for (const Handler& handler : handlers_)
  {
    std::optional<Reference> bestForHandler;
    for (const MediaRange& range : ranges)
    {
      if (handler.IsMatch(range.type, range.subtype))
      {
        Reference{&handler, &range}.OfferTo(bestForHandler);
      }
    }

    if (bestForHandler && bestForHandler->range_->quality > 0)
    {
      bestForHandler->OfferTo(best);
    }
  }

  if (best)
  {
    best->Call();
  }
  return best.has_value();
}
}  // namespace Tessark
