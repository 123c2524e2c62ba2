/*
 * Checks the side on which the host calls the plugin: registered routes, helpers that write
 * answers or read requests, and readers of chunked bodies. Callbacks run through the substitute
 * host, which returns what they answered together with their code. Since the host calls through a
 * C interface, exceptions must be turned into codes before they get there. Several tests therefore
 * throw from inside a callback and compare the code that comes out.
 */
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

#include <memory>

namespace TessarkPlugins
{
namespace
{
using RestRoutes = WrapperTest;
using testing::Pair;

void Echo(TessarkPluginRestOutput* output, const char* url, const TessarkPluginHttpRequest* request)
{
  // Group 0 is the first parenthesized part of the route, not the whole match: "/echo/12" gives
  // "12".
  AnswerString(std::string(url) + " " + request->groups[0], "text/plain", output);
}

void RaiseWithDetails(TessarkPluginRestOutput*, const char*, const TessarkPluginHttpRequest*)
{
  // The last argument comes back as errorDetailsLogged in the recorded answer.
  throw TessarkException(ErrorCode_InexistentItem, "No such thing", false);
}

TEST_F(RestRoutes, AreRegisteredWithTheirThreadSafety)
{
  RegisterRestCallback<Echo>("/echo/([0-9]+)", true);
  RegisterRestCallback<TessarkPlugins::Internals::NullRestCallback>("/null", false);
  EXPECT_TRUE(host_.GetRoutes().at(0).isThreadSafe);
  EXPECT_FALSE(host_.GetRoutes().at(1).isThreadSafe);

  const RestAnswer answer = host_.CallRest({"/echo/12"});
  EXPECT_EQ(answer.code, TessarkPluginErrorCode_Success);
  EXPECT_EQ(answer.body, "/echo/12 12");
  EXPECT_EQ(answer.mimeType, "text/plain");
  EXPECT_EQ(host_.CallRest({"/null"}).code, TessarkPluginErrorCode_Success);
}

TEST_F(RestRoutes, TurnEveryExceptionIntoACode)
{
  for (const Mishap& mishap : MISHAPS)
  {
    const RestAnswer answer = Handle([&](auto, auto) { mishap.raise(); });
    EXPECT_EQ(answer.code, mishap.codeInRestRoute);
    // These exceptions leave only a code, with no details and nothing in the log.
    EXPECT_FALSE(answer.errorDetails);
  }
  EXPECT_THAT(host_.GetLog(), IsEmpty());
}

TEST_F(RestRoutes, HandOverTheDetailsWhileThereIsAContext)
{
  RegisterRestCallback<RaiseWithDetails>("/", true);
  RestAnswer answer = host_.CallRest({"/"});
  EXPECT_EQ(answer.code, TessarkPluginErrorCode_InexistentItem);
  EXPECT_EQ(answer.errorDetails, "No such thing");
  EXPECT_FALSE(answer.errorDetailsLogged);

  // Handing over details needs the context. Without it they are lost, but the code must still
  // arrive.
  ResetGlobalContext();
  answer = host_.CallRest({"/"});
  EXPECT_EQ(answer.code, TessarkPluginErrorCode_InexistentItem);
  EXPECT_FALSE(answer.errorDetails);
}

TEST_F(RestRoutes, AnswerJsonAndErrors)
{
  RestAnswer answer =
      Handle([](auto output, auto) { AnswerJson(ParseJson(R"({"a": 1})"), output); });
  EXPECT_EQ(answer.body, "{\n   \"a\" : 1\n}");
  EXPECT_EQ(answer.mimeType, "application/json");

  EXPECT_EQ(Handle([](auto output, auto) { AnswerHttpError(404, output); }).status, 404);
  EXPECT_EQ(
      Handle([](auto output, auto) { AnswerMethodNotAllowed(output, "GET,PUT"); }).allowedMethods,
      "GET,PUT");

  answer = Handle([](auto output, auto) { AnswerHttpError(409, output, "<busy/>", "text/xml"); });
  EXPECT_EQ(answer.status, 409);
  EXPECT_EQ(answer.body, "<busy/>");
  // With a body, the content type travels as a header of the answer and not as its MIME type.
  EXPECT_THAT(answer.headers, ElementsAre(Pair("content-type", "text/xml")));
}

TEST_F(RestRoutes, ReadArgumentsAndHeaders)
{
  GetArguments arguments = {{"old", ""}};
  HttpHeaders headers = {{"old", ""}};
  std::string query = "old";
  const auto read = [&](auto, auto request)
  {
    // All three results start with old content, which each function must replace and not extend.
    GetGetArguments(arguments, request);
    GetHttpHeaders(headers, request);
    SerializeGetArguments(query, request);
  };

  RestRequest request{"/"};
  request.arguments = {{"z", "1"}, {"empty", ""}, {"null", std::nullopt}, {"z", "a b&"}};
  request.headers = {{"accept", "*/*"}};
  Handle(read, request);
  EXPECT_THAT(arguments, ElementsAre(Pair("empty", ""), Pair("null", ""), Pair("z", "a b&")));
  EXPECT_THAT(headers, ElementsAre(Pair("accept", "*/*")));
  // The text keeps the order and the duplicates, while the map above holds only the last "z".
  // Empty and null values are written without "=", and nothing is escaped, so the "&" in the last
  // value can't be told from a separator.
  EXPECT_EQ(query, "z=1&empty&null&z=a b&");

  Handle(read);
  EXPECT_EQ(query, "");
}

struct EchoingReader : IChunkedRequestReader
{
  void AddChunk(const void* data, size_t size) override
  {
    before();
    body += ViewOf(data, size);
  }

  void Execute(TessarkPluginRestOutput* output) override
  {
    before();
    AnswerString(body, "text/plain", output);
  }

  void (*before)() = [] {};
  std::string body;
  // Lives exactly as long as the reader, so a weak pointer to it tells whether the reader was
  // destroyed.
  std::shared_ptr<int> life = std::make_shared<int>();
};

TEST_F(RestRoutes, DriveAChunkedReaderAndDestroyIt)
{
  using namespace TessarkPlugins::Internals;
  // Allocated with new because the final callback deletes it. The host knows the reader only as an
  // opaque handle.
  auto* reader = new EchoingReader;
  auto* handle = reinterpret_cast<TessarkPluginServerChunkedRequestReader*>(reader);
  const std::weak_ptr<int> life = reader->life;

  EXPECT_EQ(ChunkedRequestReaderAddChunk(handle, "ab", 2), TessarkPluginErrorCode_Success);
  // Only the given size counts: one byte of "cd" is added, which makes the body "abc".
  EXPECT_EQ(ChunkedRequestReaderAddChunk(handle, "cd", 1), TessarkPluginErrorCode_Success);
  EXPECT_EQ(Handle([&](auto output, auto) { ChunkedRequestReaderExecute(handle, output); }).body,
            "abc");

  for (const Mishap& mishap : MISHAPS)
  {
    reader->before = mishap.raise;
    EXPECT_EQ(ChunkedRequestReaderAddChunk(handle, "", 0), mishap.codeInRestRoute);
    // The null output is never used, because the hook throws before the answer is written.
    EXPECT_EQ(ChunkedRequestReaderExecute(handle, nullptr), mishap.codeInRestRoute);
  }

  // This deletes the reader, so neither reader nor handle may be used afterwards.
  ChunkedRequestReaderFinalize(handle);
  EXPECT_TRUE(life.expired());
}

TEST_F(RestRoutes, RefuseANullChunkedReader)
{
  using namespace TessarkPlugins::Internals;
  // The callback gives a null reader. Adding and executing must refuse it with a code, while
  // finalizing has to accept it.
  auto* none = reinterpret_cast<TessarkPluginServerChunkedRequestReader*>(
      NullChunkedRestCallback("/", nullptr));
  EXPECT_EQ(ChunkedRequestReaderAddChunk(none, "", 0), TessarkPluginErrorCode_InternalError);
  EXPECT_EQ(ChunkedRequestReaderExecute(none, nullptr), TessarkPluginErrorCode_InternalError);
  ChunkedRequestReaderFinalize(none);
}
}  // namespace
}  // namespace TessarkPlugins
