/*
 * Sends requests through the HTTP client wrapper to a substitute network, which records what
 * arrives and plays back a prepared answer. Bodies and answers pass through small callback
 * objects, either piece by piece or joined into one text when chunked transfers are off. The first
 * tests cover what differs between these two ways, including callbacks that throw. The
 * parameterized ones repeat the shared behaviour, such as settings, bodies and status, in both
 * modes.
 */
#include "Tests/Host/NetworkServices.h"
#include "Tests/Plugins/WrapperTest.h"

#include <deque>

namespace TessarkPlugins
{
namespace
{
using testing::Pair;

// A request body that hands out its pieces one per call and is used up afterwards. Only the return
// value false marks the end, so the empty piece in the middle doesn't stop the reading.
struct Pieces : HttpClient::IRequestBody
{
  bool ReadNextChunk(std::string& chunk) override
  {
    // Called before the check for the end, so a hook that throws does so even when an earlier
    // request has used up the pieces.
    before();
    if (remaining.empty())
    {
      return false;
    }
    chunk = remaining.front();
    remaining.pop_front();
    return true;
  }

  void (*before)() = [] {};
  std::deque<std::string> remaining = {"one", "", "two"};
};

// Writes headers and chunks into one list, which makes their order relative to each other visible.
struct RecordedAnswer : HttpClient::IAnswer
{
  void AddHeader(const std::string& key, const std::string& value) override
  {
    beforeHeader();
    events.push_back(key + ": " + value);
  }

  void AddChunk(const void* data, size_t size) override
  {
    beforeChunk();
    events.emplace_back(ViewOf(data, size));
  }

  void (*beforeHeader)() = [] {};
  void (*beforeChunk)() = [] {};
  std::vector<std::string> events;
};

class HttpRequests : public WrapperTest
{
protected:
  HttpRequests()
  {
    // The header "z" comes twice and the body in two pieces, so that the tests can tell whether
    // duplicates and chunk borders survive.
    network_.SetAnswer("http://a/",
                       {{"[1,", "2]"}, {{"z", "first"}, {"a", "b"}, {"z", "last"}}, 201});
    client_.SetUrl("http://a/");
  }

  OutgoingRequest Run()
  {
    client_.Execute();
    return GetLast();
  }

  // Needs at least one recorded request, since back() on an empty container is undefined.
  OutgoingRequest GetLast() const { return network_.GetRequests().back(); }

  NetworkServices network_{host_};
  HttpClient client_;
};

TEST_F(HttpRequests, StreamBothWays)
{
  Pieces body;
  RecordedAnswer answer;
  client_.SetMethod(TessarkPluginHttpMethod_Post);
  client_.SetBody(body);
  client_.Execute(answer);

  EXPECT_EQ(GetLast().service, _TessarkPluginService_ChunkedHttpClient);
  // The empty piece is skipped and never reaches the host as a chunk of its own.
  EXPECT_THAT(GetLast().chunks, ElementsAre("one", "two"));
  // While streaming, every header is passed on as it came, duplicates included, and before the
  // body.
  EXPECT_THAT(answer.events, ElementsAre("z: first", "a: b", "z: last", "[1,", "2]"));
}

TEST_F(HttpRequests, GoInOnePieceWhenChunksAreNotAllowed)
{
  Pieces body;
  RecordedAnswer answer;
  EXPECT_TRUE(client_.IsChunkedTransfersAllowed());
  client_.SetChunkedTransfersAllowed(false);
  client_.SetMethod(TessarkPluginHttpMethod_Post);
  client_.SetBody(body);
  client_.Execute(answer);

  EXPECT_EQ(GetLast().service, _TessarkPluginService_CallHttpClient2);
  EXPECT_THAT(GetLast().headers, IsEmpty());
  EXPECT_THAT(GetLast().chunks, ElementsAre("onetwo"));
  // Here the headers go through a map first: they arrive sorted by key, and the last "z" wins. The
  // two pieces of the answer are joined into one chunk.
  EXPECT_THAT(answer.events, ElementsAre("a: b", "z: last", "[1,2]"));

  // An answer without content causes no call of AddChunk at all, not even one with size 0.
  network_.SetAnswer("http://a/", {});
  answer.events.clear();
  client_.Execute(answer);
  EXPECT_THAT(answer.events, IsEmpty());
}

TEST_F(HttpRequests, AnnounceAChunkedBodyOnce)
{
  // The default request gets no extra header. Only POST and PUT announce a chunked body.
  EXPECT_THAT(Run().headers, IsEmpty());
  for (const auto method : {TessarkPluginHttpMethod_Post, TessarkPluginHttpMethod_Put})
  {
    client_.SetMethod(method);
    client_.SetHeaders({{"x", "1"}});
    EXPECT_THAT(Run().headers, ElementsAre(Pair("x", "1"), Pair("Transfer-Encoding", "chunked")));
    // A header set by the caller wins, and its name is compared without regard to case, so no
    // second one is added.
    client_.SetHeaders({{"tRANSFER-encoding", "gzip"}});
    EXPECT_THAT(Run().headers, ElementsAre(Pair("tRANSFER-encoding", "gzip")));
  }
}

TEST_F(HttpRequests, FailWhenTheBodyOrTheAnswerThrows)
{
  for (const Mishap& mishap : MISHAPS)
  {
    Pieces body;
    RecordedAnswer answer;
    client_.SetBody(body);
    // One callback throws at a time and is disarmed again before the next. An exception from any
    // of them must come out of Execute with its matching code.
    for (auto* place : {&answer.beforeChunk, &answer.beforeHeader, &body.before})
    {
      *place = mishap.raise;
      EXPECT_RAISES(client_.Execute(answer), static_cast<ErrorCode>(mishap.code));
      *place = [] {};
    }
  }
}

TEST_F(HttpRequests, RefuseToBeReadPastTheEndOfTheBody)
{
  std::vector<TessarkPluginErrorCode> codes;
  host_.SetHook(
      _TessarkPluginService_ChunkedHttpClient,
      [&codes](const void* parameters)
      {
        const auto& p = *static_cast<const _TessarkPluginChunkedHttpClient*>(parameters);
        // The braces guarantee evaluation from left to right. The first call moves to the only
        // chunk, the second one finds the end, and the third goes past it and is refused.
        codes = {p.requestNext(p.request), p.requestNext(p.request), p.requestNext(p.request)};
      });
  client_.SetBody("one chunk");
  client_.Execute();
  EXPECT_THAT(codes, ElementsAre(TessarkPluginErrorCode_Success, TessarkPluginErrorCode_Success,
                                 TessarkPluginErrorCode_BadSequenceOfCalls));
}

TEST_F(HttpRequests, NeedAnswerHeadersThatAreAnObjectOfTexts)
{
  // In turn: no content, an array in place of an object, and an object whose value is not a text.
  for (const char* json : {"", "[]", R"({"a": 1})"})
  {
    MemoryBuffer source;
    source.Assign(json);
    HttpHeaders headers;
    EXPECT_RAISES(DecodeHttpHeaders(headers, source), ErrorCode_InternalError) << json;
  }
}

TEST_F(HttpRequests, HaveSimpleFormsOnABuffer)
{
  MemoryBuffer buffer;
  EXPECT_TRUE(buffer.HttpGet("http://a/", "", ""));
  EXPECT_EQ(TextOf(buffer), "[1,2]");
  EXPECT_TRUE(buffer.HttpPost("http://a/", "posted", "user", ""));
  EXPECT_TRUE(buffer.HttpPut("http://a/", "put", "", "secret"));
  EXPECT_TRUE(HttpDelete("http://a/", "user", "secret"));

  std::vector<std::string> seen;
  for (const OutgoingRequest& r : network_.GetRequests())
  {
    // Each entry reads "method user password body", with "-" for what is absent. An empty user or
    // password is thus seen to be left out of the request, not sent as an empty text.
    seen.push_back(std::to_string(r.method) + " " + r.username.value_or("-") + " " +
                   r.password.value_or("-") + " " + (r.chunks.empty() ? "-" : r.chunks[0]));
  }
  EXPECT_THAT(seen, ElementsAre("1 - - -", "2 user - posted", "3 - secret put", "4 user secret -"));

  // An unknown resource gives false and empties the buffer, so the previous answer can't be
  // mistaken for a new one. Other failures raise, as the timeout below shows.
  EXPECT_FALSE(buffer.HttpGet("http://unknown/", "", ""));
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_FALSE(HttpDelete("http://unknown/", "", ""));

  host_.FailService(_TessarkPluginService_CallHttpClient, TessarkPluginErrorCode_Timeout);
  EXPECT_RAISES(buffer.HttpPut("http://a/", "", "", ""), ErrorCode_Timeout);
  EXPECT_RAISES(HttpDelete("http://a/", "", ""), ErrorCode_Timeout);
}

// What holds with and without chunked transfers.
class AnyHttpRequest : public HttpRequests, public testing::WithParamInterface<bool>
{
protected:
  AnyHttpRequest() { client_.SetChunkedTransfersAllowed(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Chunked, AnyHttpRequest, testing::Bool());

TEST_P(AnyHttpRequest, CarriesItsSettings)
{
  client_.SetMethod(TessarkPluginHttpMethod_Delete);
  client_.AddHeader("b", "old");
  client_.AddHeader("c", "3");
  // Headers are merged by key, so the new "b" replaces "old" while "c" stays.
  client_.AddHeaders({{"a", "1"}, {"b", "2"}});
  client_.SetCredentials("user", "secret");
  client_.SetCertificate("certificate", "key", "");
  client_.SetTimeout(30);
  client_.SetPkcs11(true);

  OutgoingRequest request = Run();
  EXPECT_EQ(request.method, TessarkPluginHttpMethod_Delete);
  EXPECT_THAT(request.headers, ElementsAre(Pair("a", "1"), Pair("b", "2"), Pair("c", "3")));
  EXPECT_EQ(request.username, "user");
  EXPECT_EQ(request.password, "secret");
  EXPECT_EQ(request.certificateFile, "certificate");
  EXPECT_EQ(request.certificateKeyFile, "key");
  // An empty key password is still sent as a present, empty value, since an absent one would not
  // compare equal to "".
  EXPECT_EQ(request.certificateKeyPassword, "");
  EXPECT_EQ(request.timeout, 30u);
  EXPECT_TRUE(request.pkcs11);

  client_.ClearCredentials();
  client_.ClearCertificate();
  request = Run();
  EXPECT_FALSE(request.username || request.password || request.certificateFile ||
               request.certificateKeyFile || request.certificateKeyPassword);
}

TEST_P(AnyHttpRequest, SendsTheBodyThatWasSetLast)
{
  Pieces pieces;
  client_.SetBody(pieces);
  client_.SetBody("whole");
  EXPECT_THAT(Run().chunks, ElementsAre("whole"));
  // A body given as a text can be sent again, unlike one that is read from pieces.
  EXPECT_THAT(Run().chunks, ElementsAre("whole"));

  std::string swapped = "swapped";
  client_.SetBody(pieces);
  client_.SwapBody(swapped);
  // The client hands back an empty text because setting the pieces had already dropped "whole".
  EXPECT_EQ(swapped, "");
  EXPECT_THAT(Run().chunks, ElementsAre("swapped"));

  client_.SetBody(pieces);
  client_.ClearBody();
  EXPECT_THAT(Run().chunks, IsEmpty());
}

TEST_P(AnyHttpRequest, CollectsTheAnswer)
{
  // The earlier entry must disappear, since Execute replaces the headers and doesn't add to them.
  HttpHeaders headers = {{"old", ""}};
  Json::Value json;
  EXPECT_EQ(client_.GetHttpStatus(), 0);
  client_.Execute(headers, json);
  EXPECT_EQ(client_.GetHttpStatus(), 201);
  EXPECT_THAT(headers, ElementsAre(Pair("a", "b"), Pair("z", "last")));
  EXPECT_EQ(json[1], 2);

  network_.SetAnswer("http://a/", {{"<html>"}});
  EXPECT_RAISES(client_.Execute(headers, json), ErrorCode_BadFileFormat);
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Cannot parse JSON: "),
                                        "Cannot convert HTTP answer body to JSON"));
}

// An error of the host is raised with its own code and without a log entry.
TEST_P(AnyHttpRequest, RaisesTheCodeOfTheHost)
{
  client_.SetUrl("http://unknown/");
  EXPECT_RAISES(client_.Execute(), ErrorCode_UnknownResource);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}
}  // namespace
}  // namespace TessarkPlugins
