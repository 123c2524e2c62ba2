#include "Tests/Host/NetworkServices.h"
#include "Tests/Plugins/WrapperTest.h"

namespace TessarkPlugins
{
namespace
{
using testing::Pair;

class Peers : public WrapperTest
{
protected:
  struct Call
  {
    TessarkPluginHttpMethod method;
    uint32_t timeout;
    bool delivers;  // The answer, into json_ or into buffer_.
    std::function<bool()> run;
  };

  Peers() { peers_.SetTimeout(5); }

  NetworkServices network_{host_,
                           {{"zeta", "http://z", {{"site", "north"}}}, {"alpha", "http://a"}}};
  TessarkPeers peers_;
  const HttpHeaders headers_ = {{"k", "v"}};
  MemoryBuffer buffer_;
  Json::Value json_;
  HttpHeaders answerHeaders_;

  // Every form of request, for "/r" at the peer "alpha".
  static constexpr auto GET = TessarkPluginHttpMethod_Get;
  static constexpr auto POST = TessarkPluginHttpMethod_Post;
  static constexpr auto PUT = TessarkPluginHttpMethod_Put;
  static constexpr auto DELETE = TessarkPluginHttpMethod_Delete;
  const std::vector<Call> calls_ = {
      {GET, 5, true, [this] { return peers_.DoGet(buffer_, 1, "/r", headers_); }},
      {GET, 5, true, [this] { return peers_.DoGet(json_, 1, "/r", headers_); }},
      {GET, 5, true, [this] { return peers_.DoGet(json_, "alpha", "/r", headers_); }},
      {POST, 5, true, [this] { return peers_.DoPost(json_, 1, "/r", "b", headers_); }},
      {POST, 5, true, [this] { return peers_.DoPost(json_, "alpha", "/r", "b", headers_); }},
      {POST, 9, true, [this] { return peers_.DoPost(json_, 1, "/r", "b", headers_, 9); }},
      {POST, 9, true, [this] { return peers_.DoPost(buffer_, 1, "/r", "b", headers_, 9); }},
      {POST, 9, true,
       [this] { return peers_.DoPost(json_, answerHeaders_, 1, "/r", "b", headers_, 9); }},
      {PUT, 5, false, [this] { return peers_.DoPut("alpha", "/r", "b", headers_); }},
      {DELETE, 5, false, [this] { return peers_.DoDelete("alpha", "/r", headers_); }},
  };
};

TEST_F(Peers, AreFoundByNameAndByIndex)
{
  EXPECT_EQ(TessarkPeers().GetTimeout(), 0u);
  EXPECT_EQ(peers_.GetTimeout(), 5u);
  size_t index = 7;
  EXPECT_EQ(peers_.GetPeersCount(), 2u);
  EXPECT_FALSE(peers_.LookupName(index, "unknown"));
  EXPECT_TRUE(peers_.LookupName(index, "alpha"));
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(peers_.GetPeerName(0), "zeta");
  EXPECT_EQ(peers_.GetPeerUrl("alpha"), "http://a");

  std::string value;
  EXPECT_TRUE(peers_.LookupUserProperty(value, "zeta", "site"));
  EXPECT_FALSE(peers_.LookupUserProperty(value, "alpha", "site"));
  host_.FailService(_TessarkPluginService_GetPeerUserProperty);
  EXPECT_FALSE(peers_.LookupUserProperty(value, 0, "site"));
  EXPECT_EQ(value, "north");
}

TEST_F(Peers, RefuseAnUnknownNameOrIndex)
{
  std::string value;
  EXPECT_RAISES(peers_.GetPeerName(2), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(peers_.GetPeerUrl(size_t{1} << 32), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(peers_.LookupUserProperty(value, 2, "site"), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(peers_.DoDelete(2, "/r", {}), ErrorCode_ParameterOutOfRange);

  EXPECT_FALSE(peers_.DoGet(buffer_, "x", "/r", {}));
  EXPECT_FALSE(peers_.DoPost(buffer_, "x", "/r", "", {}));
  EXPECT_FALSE(peers_.DoPut("x", "/r", "", {}));
  EXPECT_FALSE(peers_.DoDelete("x", "/r", {}));
  EXPECT_THAT(network_.GetRequests(), IsEmpty());

  EXPECT_RAISES(peers_.GetPeerUrl("x"), ErrorCode_UnknownResource);
  EXPECT_RAISES(peers_.LookupUserProperty(value, "y", "site"), ErrorCode_UnknownResource);
  EXPECT_THAT(TakeErrors(), ElementsAre("Inexistent peer: x", "Inexistent peer: y"));
}

TEST_F(Peers, NeedTheHostToListAndNameThem)
{
  host_.FailService(_TessarkPluginService_GetPeerUrl);
  EXPECT_RAISES(peers_.GetPeerUrl(0), ErrorCode_Plugin);

  host_.FailService(_TessarkPluginService_GetPeerName);
  EXPECT_RAISES(TessarkPeers(), ErrorCode_Plugin);

  host_.FailService(_TessarkPluginService_GetPeersCount);
  EXPECT_EQ(TessarkPeers().GetPeersCount(), 0u);

  host_.FailService(_TessarkPluginService_GetPeers);
  EXPECT_RAISES(TessarkPeers(), ErrorCode_Plugin);
}

TEST_F(Peers, ReceiveEachFormOfRequest)
{
  network_.SetAnswer("http://a/r", {{"42"}, {{"etag", "e"}}});
  for (const Call& call : calls_)
  {
    SCOPED_TRACE(network_.GetRequests().size());
    json_ = Json::nullValue;
    buffer_.Clear();
    ASSERT_TRUE(call.run());
    EXPECT_EQ(json_ == 42 || TextOf(buffer_) == "42", call.delivers);

    const OutgoingRequest request = network_.GetRequests().back();
    EXPECT_EQ(request.method, call.method);
    EXPECT_EQ(request.timeout, call.timeout);
    EXPECT_THAT(request.headers, ElementsAre(Pair("k", "v")));
    EXPECT_EQ(request.chunks == std::vector<std::string>{"b"},
              call.method == POST || call.method == PUT);
  }
  EXPECT_THAT(answerHeaders_, ElementsAre(Pair("etag", "e")));

  network_.SetAnswer("http://a/r", {});
  EXPECT_RAISES(peers_.DoGet(json_, 1, "/r", {}), ErrorCode_InternalError);
}

TEST_F(Peers, AnswerFalseForAnyOtherStatusOrAFailure)
{
  const auto succeeds = testing::ResultOf([](const Call& call) { return call.run(); }, true);
  network_.SetAnswer("http://a/r", {{"created"}, {}, 201});
  EXPECT_THAT(calls_, testing::Not(testing::Contains(succeeds)));
  EXPECT_EQ(TextOf(buffer_), "created");

  buffer_.Assign("old");
  host_.FailService(_TessarkPluginService_CallPeerApi);
  EXPECT_THAT(calls_, testing::Not(testing::Contains(succeeds)));
  EXPECT_EQ(TextOf(buffer_), "old");
  EXPECT_TRUE(json_.isNull());
}
}  // namespace
}  // namespace TessarkPlugins
