/*
 * Offers arbitrary text to the content negotiation as the client's list of accepted types, with
 * three types registered to one shared handler. When Apply reports a choice, the handler must have
 * run exactly once, and otherwise not at all; a refusal must be a BadRequest raised before the
 * handler runs.
 */
#include "Sources/HttpServer/HttpContentNegociation.h"
#include "Sources/HttpServer/HttpToolbox.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Tessark;
using Fuzzing::Require;

namespace
{
struct Handler : HttpContentNegociation::IHandler
{
  void Handle(const std::string&, const std::string&,
              const HttpContentNegociation::Dictionary& parameters) override
  {
    float quality;
    Require(
        SerializationToolbox::ParseFloat(quality, HttpToolbox::GetArgument(parameters, "q", "1")));
    // A NaN fails here too, as both comparisons are false for it.
    Require(quality > 0 && quality <= 1);
    calls++;
  }

  int calls = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  Fuzzing::SilenceLog();

  Handler handler;
  HttpContentNegociation negotiation;
  for (const char* mime : {"text/html", "text/xml", "application/json"})
  {
    negotiation.Register(mime, handler);
  }

  try
  {
    const bool chosen = negotiation.Apply(std::string(data, data + size));
    Require(handler.calls == (chosen ? 1 : 0));
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_BadRequest && handler.calls == 0);
  }
  return 0;
}
