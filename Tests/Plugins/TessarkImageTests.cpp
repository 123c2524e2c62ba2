#include "Tests/Host/DicomServices.h"
#include "Tests/Host/ImageServices.h"
#include "Tests/Plugins/WrapperTest.h"

#include <cstring>

namespace TessarkPlugins
{
namespace
{
class HostImage : public WrapperTest
{
protected:
  HostImage() : WrapperTest({"mainline", "{}", 5}) {}

  std::string GetPixels(const TessarkImage& image)
  {
    return CopyImage(host_.GetLedger(), image.GetObject()).pixels;
  }

  char rows_[13] = "ab..cd..ef..";
  const TessarkImage accessor_{TessarkPluginPixelFormat_Grayscale8, 2, 3, 4, rows_};
};

TEST_F(HostImage, IsCreatedFilledAndHandedOver)
{
  TessarkImage image(TessarkPluginPixelFormat_RGB24, 1, 2);
  EXPECT_EQ(image.GetPixelFormat(), TessarkPluginPixelFormat_RGB24);
  EXPECT_EQ(image.GetWidth(), 1u);
  EXPECT_EQ(image.GetHeight(), 2u);
  ASSERT_EQ(image.GetPitch(), 8u);
  std::memcpy(image.GetBuffer(), "rgb", 3);
  std::memcpy(static_cast<char*>(image.GetBuffer()) + 8, "RGB", 3);

  EXPECT_EQ(TakeImage(host_.GetLedger(), image.Release()).pixels, "rgbRGB");
  EXPECT_EQ(image.GetObject(), nullptr);
}

TEST_F(HostImage, RaisesWhenTheHostGivesNone)
{
  for (const auto code : {TessarkPluginErrorCode_NotEnoughMemory, TessarkPluginErrorCode_Success})
  {
    host_.FailService(_TessarkPluginService_CreateImage, code);
    host_.FailService(_TessarkPluginService_CreateImageAccessor, code);
    EXPECT_RAISES(TessarkImage(TessarkPluginPixelFormat_RGB24, 1, 1), ErrorCode_InternalError);
    EXPECT_RAISES(TessarkImage(TessarkPluginPixelFormat_RGB24, 1, 1, 3, rows_),
                  ErrorCode_InternalError);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Cannot create an image", "Cannot create an image accessor"));
  }
}

TEST_F(HostImage, RaisesWhenUsedWhileEmpty)
{
  TessarkImage empty;
  MemoryBuffer buffer;
  EXPECT_RAISES(empty.Release(), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(empty.GetWidth(), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(empty.CompressPngImage(buffer), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(empty.AnswerPngImage(nullptr), ErrorCode_ParameterOutOfRange);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>(4, "Trying to access a NULL image"));
}

TEST_F(HostImage, AnswersNeutralValuesWhenAQueryFails)
{
  host_.FailService(_TessarkPluginService_GetImagePixelFormat);
  host_.FailService(_TessarkPluginService_GetImagePitch);
  host_.FailService(_TessarkPluginService_GetImageBuffer);
  EXPECT_EQ(accessor_.GetPixelFormat(), TessarkPluginPixelFormat_Unknown);
  EXPECT_EQ(accessor_.GetPitch(), 0u);
  EXPECT_EQ(accessor_.GetBuffer(), nullptr);
}

TEST_F(HostImage, IsCompressedIntoABufferOrAnAnswer)
{
  MemoryBuffer buffer;
  accessor_.CompressPngImage(buffer);
  EXPECT_EQ(TextOf(buffer), "Png 0 1 2 3\nabcdef");
  accessor_.CompressJpegImage(buffer, 90);
  EXPECT_EQ(TextOf(buffer), "Jpeg 90 1 2 3\nabcdef");

  EXPECT_EQ(Handle([&](auto output, auto) { accessor_.AnswerPngImage(output); }).body,
            "Png 0 1 2 3\nabcdef");
  EXPECT_EQ(Handle([&](auto output, auto) { accessor_.AnswerJpegImage(output, 75); }).body,
            "Jpeg 75 1 2 3\nabcdef");
}

TEST_F(HostImage, FailedCompressionRaisesTheCodeOfTheHost)
{
  MemoryBuffer buffer;
  buffer.Assign("old");
  host_.FailService(_TessarkPluginService_CompressImage, TessarkPluginErrorCode_NotImplemented);
  EXPECT_RAISES(accessor_.CompressPngImage(buffer), ErrorCode_NotImplemented);
  EXPECT_RAISES(accessor_.CompressJpegImage(buffer, 90), ErrorCode_NotImplemented);
  EXPECT_EQ(TextOf(buffer), "old");
}

TEST_F(HostImage, IsReplacedByALoadAndEmptiedByAFailedOne)
{
  ServeDicom(host_, {});
  const std::string png = "Png 0 1 2 1\npn";
  const std::string jpeg = "Jpeg 0 1 2 1\njp";
  const std::string dicom = R"({"Frames": ["first", "second"]})";

  TessarkImage image;
  image.UncompressPngImage(png.data(), png.size());
  EXPECT_EQ(GetPixels(image), "pn");
  image.DecodeDicomImage(dicom.data(), dicom.size(), 1);
  EXPECT_EQ(GetPixels(image), "second");
  image.UncompressJpegImage(jpeg.data(), jpeg.size());
  EXPECT_EQ(GetPixels(image), "jp");

  EXPECT_RAISES(image.UncompressPngImage(jpeg.data(), jpeg.size()), ErrorCode_ParameterOutOfRange);
  EXPECT_EQ(image.GetObject(), nullptr);
  EXPECT_RAISES(image.UncompressJpegImage(png.data(), png.size()), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(image.DecodeDicomImage(dicom.data(), dicom.size(), 2),
                ErrorCode_ParameterOutOfRange);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Cannot uncompress a PNG image", "Cannot uncompress a JPEG image",
                          "Cannot uncompress a DICOM image"));
}
}  // namespace
}  // namespace TessarkPlugins
