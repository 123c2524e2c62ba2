#include "Tests/Host/DicomServices.h"
#include "Tests/Host/NetworkServices.h"
#include "Tests/Plugins/HugeString.h"
#include "Tests/Plugins/WrapperTest.h"

namespace TessarkPlugins
{
namespace
{
using SizeLimit = WrapperTest;

// Cut short to 32 bits, this would pass for 2.
constexpr size_t HUGE_SIZE = (size_t{1} << 32) + 2;

struct HugeChunk : HttpClient::IRequestBody
{
  bool ReadNextChunk(std::string& chunk) override
  {
    chunk = MakeHugeString(HUGE_SIZE);
    return !std::exchange(sent, true);
  }

  bool sent = false;
};

TEST_F(SizeLimit, IsTheLargest32BitNumber)
{
  EXPECT_EQ(NarrowSize(0xffffffff), 0xffffffff);
  EXPECT_RAISES(NarrowSize(0x100000000), ErrorCode_InternalError);
}

TEST_F(SizeLimit, LeavesABufferAsItWas)
{
  MemoryBuffer buffer;
  buffer.Assign("old");
  EXPECT_RAISES(buffer.Assign("{}", HUGE_SIZE), ErrorCode_NotEnoughMemory);
  EXPECT_EQ(TextOf(buffer), "old");
}

TEST_F(SizeLimit, StopsAnAnswerBeforeAnythingIsSent)
{
  const std::string huge = MakeHugeString(HUGE_SIZE);
  const std::string details = "Cannot send HTTP response larger than 4GB";
  EXPECT_RAISES(CheckAnswerSizeIsLessThan4GB(huge), ErrorCode_ParameterOutOfRange, details);
  EXPECT_RAISES(AnswerString(huge, "text/plain", nullptr), ErrorCode_ParameterOutOfRange, details);
  EXPECT_RAISES(AnswerHttpError(500, nullptr, huge, "text/plain"), ErrorCode_ParameterOutOfRange,
                details);
  EXPECT_THAT(host_.GetInvokedServices(), IsEmpty());
}

TEST_F(SizeLimit, StopsEveryBodyAndBuffer)
{
  NetworkServices network(host_, {{"peer", "http://p"}});
  const TessarkPeers peers;
  const Json::Value query;
  std::string huge = MakeHugeString(HUGE_SIZE);
  HugeChunk hugeChunk;
  MemoryBuffer buffer;
  TessarkImage image;
  HttpClient client;

  const std::function<void()> calls[] = {
      [&] { image.UncompressPngImage("{}", HUGE_SIZE); },
      [&] { image.UncompressJpegImage("{}", HUGE_SIZE); },
      [&] { image.DecodeDicomImage("{}", HUGE_SIZE, 0); },
      [&] { buffer.RestApiPost("/", "{}", HUGE_SIZE, false); },
      [&] { buffer.RestApiPut("/", "{}", HUGE_SIZE, false); },
      [&] { buffer.HttpPost("/", huge, "", ""); },
      [&] { buffer.HttpPut("/", huge, "", ""); },
      [&] { DicomInstance("{}", HUGE_SIZE); },
      [&] { DicomInstance::Transcode("{}", HUGE_SIZE, "1.2"); },
      [&] { FindMatcher("{}", HUGE_SIZE); },
      [&] { FindMatcher(AsWorklistQuery(query)).IsMatch("{}", HUGE_SIZE); },
      [&] { peers.DoPost(buffer, 0, "/", huge, {}); },
      [&] { peers.DoPut(0, "/", huge, {}); },
      [&]
      {
        client.SetBody(hugeChunk);
        client.Execute();
      },
      [&]
      {
        client.SwapBody(huge);
        client.SetChunkedTransfersAllowed(false);
        client.Execute();
      },
  };
  EXPECT_RAISES(peers.DoPut(1, "/", huge, {}), ErrorCode_ParameterOutOfRange);
  for (const auto& call : calls)
  {
    SCOPED_TRACE(&call - calls);
    EXPECT_RAISES(call(), ErrorCode_InternalError);
    EXPECT_THAT(TakeErrors(), ElementsAre("Cannot handle body size > 4GB"));
  }
  EXPECT_THAT(network.GetRequests(), IsEmpty());
}
}  // namespace
}  // namespace TessarkPlugins
