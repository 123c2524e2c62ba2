/*
 * Checks how an Accept header picks one of the registered types and calls its handler. The fixture
 * registers three types with one Recorder, and Choose applies a request and returns what was
 * recorded. The order of registration matters, because it decides which type a wildcard yields. A
 * request is refused as a whole when one of its qualities is invalid, before a handler is called.
 */
#include "Sources/HttpServer/HttpContentNegociation.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

namespace Tessark
{
namespace
{
using Dictionary = HttpContentNegociation::Dictionary;

// Appends to calls instead of assigning, so that a second call for one request would show up as a
// wrong result.
struct Recorder : HttpContentNegociation::IHandler
{
  void Handle(const std::string& type, const std::string& subtype, const Dictionary& given) override
  {
    calls += type + "/" + subtype;
    parameters = given;
  }

  std::string calls;
  Dictionary parameters;
};

class ContentNegotiation : public testing::Test
{
protected:
  ContentNegotiation()
  {
    for (const char* mime : {"text/html", " application / json ", "application/dicom"})
    {
      negotiation_.Register(mime, recorder_);
    }
  }

  // Empty when no type is acceptable.
  template <typename Request>
  std::string Choose(const Request& request)
  {
    recorder_.calls.clear();
    const bool chosen = negotiation_.Apply(request);
    EXPECT_EQ(chosen, !recorder_.calls.empty());
    return recorder_.calls;
  }

  void ExpectChoices(std::initializer_list<std::pair<std::string, std::string>> cases)
  {
    for (const auto& [accept, expected] : cases)
    {
      EXPECT_EQ(Choose(accept), expected) << accept;
    }
  }

  // Declared before the negotiation that calls it, so that it is destroyed after it.
  Recorder recorder_;
  HttpContentNegociation negotiation_;
};

TEST_F(ContentNegotiation, PrefersSpecificityThenQualityThenOrder)
{
  ExpectChoices({{"application/*, text/html;q=0.1", "text/html"},
                 {"*/*, application/*;q=0.1", "application/json"},
                 {"text/html;q=0.8, application/dicom;q=0.9", "application/dicom"},
                 {"text/html;q=0.99, application/dicom", "application/dicom"},
                 {"application/dicom, text/html", "application/dicom"},
                 {"application/*, text/*", "application/json"},
                 {"*/*", "text/html"},
                 {",;,html;q=2,, application / dicom ;", "application/dicom"},
                 {"image/png, TEXT/HTML, */html, /", ""},
                 {"", ""}});
}

TEST_F(ContentNegotiation, NeverChoosesWhatTheClientRefused)
{
  ExpectChoices({{"text/html;q=0, */*", "application/json"},
                 {"*/*, text/*;q=0.0, application/json;q=0", "application/dicom"},
                 {"*/*;q=0, application/dicom;q=0.001", "application/dicom"},
                 {"text/html;level=1;q=0, text/html;q=0.5", "text/html"},
                 {"text/html;q=0, text/*", ""},
                 {"*/*;q=0", ""}});
}

TEST_F(ContentNegotiation, TakesAMissingHeaderForAnyType)
{
  EXPECT_EQ(Choose(Dictionary{{"accept", "application/dicom"}}), "application/dicom");
  // Without an accept entry the first registered type is chosen, whereas an empty header, tested
  // above, accepts nothing.
  EXPECT_EQ(Choose(Dictionary{{"accept-language", "en"}}), "text/html");
}

TEST_F(ContentNegotiation, PassesTheParametersOfTheWinningRange)
{
  // Parameters split at each ";" and then at the first "=", so a gives "b=c", its last value.
  // Spaces and quotes around a value are dropped, and a lone quote leaves an empty value. The
  // parameter lost belongs to a range that did not win.
  Choose(std::string(R"(*/*;lost=1, text/*; level = "1" ;a=0;a=b=c; flag ;quote=";q=0.5)"));
  EXPECT_EQ(recorder_.parameters,
            (Dictionary{{"level", "1"}, {"a", "b=c"}, {"flag", ""}, {"quote", ""}, {"q", "0.5"}}));
}

TEST_F(ContentNegotiation, TheFirstRegistrationOfATypeWins)
{
  Recorder second;
  negotiation_.Register("text/html", second);
  ExpectChoices({{"text/html", "text/html"}});
  EXPECT_EQ(second.calls, "");
}

TEST_F(ContentNegotiation, RefusesABadQualityInAnyRange)
{
  // The header also offers text/html at full quality, and image/png matches no registered type,
  // yet the bad quality still rejects the request.
  for (const std::string quality : {"2", "-0.1", "abc", "", "nan", "inf", "1e99"})
  {
    for (const std::string range : {"application/json", "image/png"})
    {
      EXPECT_RAISES(Choose("text/html, " + range + ";q=" + quality), ErrorCode_BadRequest,
                    "Quality parameter out of range in a HTTP request (must be between 0 and 1): " +
                        quality);
      EXPECT_EQ(recorder_.calls, "");
    }
  }
}

TEST_F(ContentNegotiation, RegistersOnlyConcreteTypes)
{
  for (const char* mime : {"html", "*/html", "text/ *"})
  {
    EXPECT_RAISES(negotiation_.Register(mime, recorder_), ErrorCode_ParameterOutOfRange) << mime;
  }
}
}  // namespace
}  // namespace Tessark
