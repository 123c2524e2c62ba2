/*
 * Plays a faulty plugin against the host and checks which problems the host reports. The fixture
 * registers two callbacks that return whatever nextImage, nextBuffer and nextCode hold, so a test
 * first prepares an answer through the host's own services, damages it if need be, and then calls
 * Decode() or Transcode() to have the host take it over. GetProblems() is asked last, since it
 * also tells what is still held. These globals outlive a test, and the fixture resets only
 * nextCode.
 */
#include "Tests/Host/SubstituteHost.h"

#include <gmock/gmock.h>

#include <cstring>

namespace Tessark::Testing
{
// Other tests trust the host to notice a plugin's faults. These commit each fault on purpose.
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// What the callbacks below answer.
TessarkPluginErrorCode nextCode;
// Stale once the host has taken the image over, until PrepareImage() is called again.
TessarkPluginImage* nextImage;
TessarkPluginMemoryBuffer nextBuffer;

TessarkPluginErrorCode Decode(TessarkPluginImage** target, const void*, uint32_t, uint32_t)
{
  *target = nextImage;
  return nextCode;
}

TessarkPluginErrorCode Transcode(TessarkPluginMemoryBuffer* target, const void*, uint64_t,
                                 const char* const*, uint32_t, uint8_t)
{
  *target = nextBuffer;
  return nextCode;
}

class HostUnderTest : public testing::Test
{
protected:
  HostUnderTest()
  {
    // An earlier test may have left a failure here.
    nextCode = TessarkPluginErrorCode_Success;
    Invoke(_TessarkPluginService_RegisterDecodeImageCallback,
           _TessarkPluginDecodeImageCallback{Decode});
    Invoke(_TessarkPluginService_RegisterTranscoderCallback,
           _TessarkPluginTranscoderCallback{Transcode});
  }

  // The record may be a temporary: it lives until the service has returned, and results come back
  // through the pointers in it.
  template <typename Record>
  TessarkPluginErrorCode Invoke(_TessarkPluginService service, const Record& record)
  {
    return host_.GetContext()->InvokeService(host_.GetContext(), service, &record);
  }

  // Two rows of two pixels, each followed by one byte of padding.
  char* PrepareImage()
  {
    void* rows = nullptr;
    Invoke(_TessarkPluginService_CreateImage,
           _TessarkPluginCreateImage{&nextImage, TessarkPluginPixelFormat_Grayscale8, 2, 2, 0,
                                     nullptr, nullptr, 0, 0});
    // This record copies nextImage, so CreateImage must have filled it before.
    Invoke(_TessarkPluginService_GetImageBuffer,
           _TessarkPluginGetImageInfo{nextImage, nullptr, nullptr, &rows});
    return static_cast<char*>(rows);
  }

  TessarkPluginErrorCode PrepareBuffer()
  {
    return Invoke(_TessarkPluginService_CreateMemoryBuffer,
                  _TessarkPluginCreateMemoryBuffer{&nextBuffer, 2});
  }

  SubstituteHost host_{{"mainline", "{}", 1}};
};

TEST_F(HostUnderTest, TakesOverTheAnswersOfCallbacks)
{
  // Offsets 0 and 1 are the first row, 2 is its padding, 3 and 4 are the second row. Offset 4 is
  // not written, so UNWRITTEN shows there. The literal is split because \xa5c would be read as one
  // escape.
  std::memcpy(PrepareImage(),
              "ab\xa5"
              "c",
              4);
  EXPECT_EQ(host_.Decode("").picture.value().pixels, std::string("abc") + UNWRITTEN);

  PrepareBuffer();
  std::memcpy(nextBuffer.data, "xy", 2);
  EXPECT_EQ(host_.Transcode("", {}).dicom, "xy");
  EXPECT_THAT(host_.GetProblems(), IsEmpty());
}

TEST_F(HostUnderTest, NoticesWritesOutOfBounds)
{
  // With a pitch of 3, two rows take offsets 0 to 5: 5 is padding, 6 the first byte past the
  // image.
  PrepareImage()[5] = 0;
  host_.Decode("");
  PrepareImage()[6] = 0;
  host_.Decode("");
  PrepareBuffer();
  static_cast<char*>(nextBuffer.data)[2] = 0;
  host_.Transcode("", {});
  EXPECT_THAT(host_.GetProblems(), ElementsAre("Written into the padding of an image",
                                               "Written past the end of an image",
                                               "Written past the end of a text or buffer"));
}

TEST_F(HostUnderTest, NoticesWhatIsFreedTwiceOrInTheWrongWay)
{
  PrepareBuffer();
  host_.GetContext()->Free(nextBuffer.data);
  host_.GetContext()->Free(nextBuffer.data);

  PrepareImage();
  // Free() is a fault for an image and leaves it alive, so FreeImage succeeds and Decode() then
  // meets a dead handle. With the second Free() above, that makes three problems.
  host_.GetContext()->Free(nextImage);
  Invoke(_TessarkPluginService_FreeImage, _TessarkPluginFreeImage{nextImage});
  EXPECT_NE(host_.Decode("").code, TessarkPluginErrorCode_Success);
  EXPECT_EQ(host_.GetProblems(),
            std::vector<std::string>(3, "Freed twice, or never allocated as such"));
}

TEST_F(HostUnderTest, NoticesAResultThatComesWithAFailure)
{
  nextCode = TessarkPluginErrorCode_Plugin;
  PrepareImage();
  PrepareBuffer();
  // A result that comes with a failure is not taken over, so it is reported twice: as a broken
  // contract and as a leak.
  host_.Decode("");
  host_.Transcode("", {});
  EXPECT_THAT(host_.GetProblems(),
              testing::UnorderedElementsAre(StartsWith("The decoder gave"),
                                            StartsWith("The transcoder gave"), "Leaked: image",
                                            "Leaked: buffer"));
}

TEST_F(HostUnderTest, CountsCallsThatAHookFails)
{
  host_.SetHook(_TessarkPluginService_CreateMemoryBuffer,
                [](const void*) { throw Refusal{TessarkPluginErrorCode_Timeout}; });
  EXPECT_EQ(PrepareBuffer(), TessarkPluginErrorCode_Timeout);
  host_.SetHook(_TessarkPluginService_CreateMemoryBuffer, {});
  EXPECT_EQ(PrepareBuffer(), TessarkPluginErrorCode_Success);
  EXPECT_EQ(host_.CountCalls(_TessarkPluginService_CreateMemoryBuffer), 2u);
}

TEST_F(HostUnderTest, ComputesTheMd5OfRfc1321)
{
  EXPECT_EQ(SubstituteHost::ComputeMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(SubstituteHost::ComputeMd5("a"), "0cc175b9c0f1b6a831c399e269772661");
}
}  // namespace
}  // namespace Tessark::Testing
