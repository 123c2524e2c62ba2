/*
 * Checks the wrappers that call the REST API of the host, with and without the routes of plugins
 * applied. A table lists the forms of GET, POST and PUT that deliver an answer, together with the
 * services and the body each must use. Two tests run the whole table, one against a prepared
 * answer and one against failing services. Empty answers and DELETE, which returns no content,
 * have tests of their own.
 */
#include "Tests/Host/NetworkServices.h"
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

namespace TessarkPlugins
{
namespace
{
class RestApiCalls : public WrapperTest
{
protected:
  // One way to call the API. The argument of run chooses between the two services, and both are
  // the same where the choice is passed as a flag in the record.
  struct Call
  {
    _TessarkPluginService plain;
    _TessarkPluginService afterPlugins;
    // What the host must receive. The raw forms pass "abc" with size 2 and so send "ab", while the
    // JSON forms send compact text.
    std::vector<std::string> body;
    std::function<bool(bool)> run;
  };

  const Json::Value body_ = ParseJson(R"({"a": 1})");
  const HttpHeaders headers_ = {{"k", "v"}};
  NetworkServices network_{host_};
  Json::Value json_;
  std::string text_;

  // Every form that delivers its answer, into json_ or into text_.
  const std::vector<Call> calls_ = {
      {_TessarkPluginService_RestApiGet,
       _TessarkPluginService_RestApiGetAfterPlugins,
       {},
       [this](bool p) { return RestApiGet(json_, "/r", p); }},
      {_TessarkPluginService_RestApiGet,
       _TessarkPluginService_RestApiGetAfterPlugins,
       {},
       [this](bool p) { return RestApiGetString(text_, "/r", p); }},
      {_TessarkPluginService_RestApiGet2,
       _TessarkPluginService_RestApiGet2,
       {},
       [this](bool p) { return RestApiGet(json_, "/r", headers_, p); }},
      {_TessarkPluginService_RestApiGet2,
       _TessarkPluginService_RestApiGet2,
       {},
       [this](bool p) { return RestApiGetString(text_, "/r", headers_, p); }},
      {_TessarkPluginService_RestApiPost,
       _TessarkPluginService_RestApiPostAfterPlugins,
       {"ab"},
       [this](bool p) { return RestApiPost(text_, "/r", "abc", 2, p); }},
      {_TessarkPluginService_RestApiPost,
       _TessarkPluginService_RestApiPostAfterPlugins,
       {"ab"},
       [this](bool p) { return RestApiPost(json_, "/r", "abc", 2, p); }},
      {_TessarkPluginService_RestApiPost,
       _TessarkPluginService_RestApiPostAfterPlugins,
       {R"({"a":1})"},
       [this](bool p) { return RestApiPost(json_, "/r", body_, p); }},
      {_TessarkPluginService_RestApiPut,
       _TessarkPluginService_RestApiPutAfterPlugins,
       {"ab"},
       [this](bool p) { return RestApiPut(json_, "/r", "abc", 2, p); }},
      {_TessarkPluginService_RestApiPut,
       _TessarkPluginService_RestApiPutAfterPlugins,
       {R"({"a":1})"},
       [this](bool p) { return RestApiPut(json_, "/r", body_, p); }},
  };
};

TEST_F(RestApiCalls, ReachTheirServiceAndDeliverItsAnswer)
{
  // The text 42 is valid JSON too, so one answer serves both kinds of result.
  network_.SetAnswer("/r", {{"42"}});
  for (const Call& call : calls_)
  {
    for (const bool applyPlugins : {false, true})
    {
      // The count of earlier requests identifies the failing case: each entry makes two, so 9 is
      // calls_[4] with plugins applied.
      SCOPED_TRACE(network_.GetRequests().size());
      // Both results are cleared, so that an answer left by the previous call can't satisfy the
      // check below.
      json_ = Json::nullValue;
      text_.clear();
      ASSERT_TRUE(call.run(applyPlugins));
      // Each form fills just one of the two, and the table doesn't say which.
      EXPECT_TRUE(json_ == 42 || text_ == "42");

      const OutgoingRequest request = network_.GetRequests().back();
      EXPECT_EQ(request.service, applyPlugins ? call.afterPlugins : call.plain);
      EXPECT_EQ(request.chunks, call.body);
      // This service has no variant for plugins, so the choice must show up in the record.
      if (request.service == _TessarkPluginService_RestApiGet2)
      {
        EXPECT_EQ(request.afterPlugins, applyPlugins);
        EXPECT_THAT(request.headers, ElementsAre(testing::Pair("k", "v")));
      }
    }
  }
}

TEST_F(RestApiCalls, AnswerFalseForAMissingResourceAndRaiseAnyOtherFailure)
{
  json_ = "old";
  text_ = "old";
  for (const Call& call : calls_)
  {
    // Both codes mean that the resource doesn't exist, which is an ordinary answer and not an
    // error.
    for (const auto code :
         {TessarkPluginErrorCode_UnknownResource, TessarkPluginErrorCode_InexistentItem})
    {
      host_.FailService(call.plain, code);
      EXPECT_FALSE(call.run(false));
    }
    host_.FailService(call.plain, TessarkPluginErrorCode_BadRequest);
    EXPECT_RAISES(call.run(false), ErrorCode_BadRequest);
  }
  // Checked once after all calls, since neither a missing resource nor an error may touch the
  // caller's result.
  EXPECT_EQ(json_, "old");
  EXPECT_EQ(text_, "old");
}

TEST_F(RestApiCalls, AnEmptyAnswerOnlyReplacesTheResultOfGetString)
{
  network_.SetAnswer("/r", {});
  json_ = "old";
  text_ = "old";
  // The call succeeds, but an empty text is no JSON, so the old value stays. A caller who must
  // notice this has to reset the value first.
  EXPECT_TRUE(RestApiGet(json_, "/r", false));
  EXPECT_TRUE(RestApiPost(text_, "/r", nullptr, 0, false));
  EXPECT_EQ(json_, "old");
  EXPECT_EQ(text_, "old");

  // For plain text, empty is a valid content and replaces the old one.
  EXPECT_TRUE(RestApiGetString(text_, "/r", false));
  EXPECT_EQ(text_, "");
}

TEST_F(RestApiCalls, Delete)
{
  network_.SetAnswer("/r", {});
  EXPECT_TRUE(RestApiDelete("/r", false));
  EXPECT_FALSE(RestApiDelete("/unknown", true));
  // The second argument picks the service, and the missing resource was looked up once, without a
  // second attempt.
  EXPECT_THAT(host_.GetInvokedServices(),
              ElementsAre(_TessarkPluginService_RestApiDelete,
                          _TessarkPluginService_RestApiDeleteAfterPlugins));

  host_.FailService(_TessarkPluginService_RestApiDelete, TessarkPluginErrorCode_ReadOnly);
  EXPECT_RAISES(RestApiDelete("/r", false), ErrorCode_ReadOnly);
}
}  // namespace
}  // namespace TessarkPlugins
