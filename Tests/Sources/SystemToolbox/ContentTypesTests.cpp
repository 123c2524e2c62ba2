#include "Sources/SystemToolbox.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>

namespace Tessark
{
namespace
{
TEST(ContentTypes, AreDetectedByTheLastExtensionInAnyCase)
{
  const std::pair<const char*, MimeType> cases[] = {
      {"photo.JPEG", MimeType_Jpeg},     {"a.txt/b.dcm", MimeType_Dicom},
      {"study.tar.gz", MimeType_Gzip},   {"font.woff2", MimeType_Woff2},
      {".json", MimeType_Json},          {"a.txt/readme", MimeType_Binary},
      {"notes.TXT.Bak", MimeType_Binary}};

  const Testing::CapturedLog log;
  Logging::EnableInfoLevel(true);
  for (const auto& [path, mime] : cases)
  {
    EXPECT_EQ(SystemToolbox::AutodetectMimeType(path), mime) << path;
  }
  Logging::EnableInfoLevel(false);

  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex("I[^\n]*] Unknown MIME type for extension \"\"\n"
                                    "I[^\n]*] Unknown MIME type for extension \".bak\"\n"));
}

TEST(ContentTypes, TextsAreCompressibleAndPicturesAreNot)
{
  EXPECT_TRUE(SystemToolbox::IsContentCompressible(MimeType_DicomWebJson));
  EXPECT_FALSE(SystemToolbox::IsContentCompressible(MimeType_Jpeg));

  for (const char* type : {"application/json; charset=utf-8", "multipart/related; type=text/xml"})
  {
    EXPECT_TRUE(SystemToolbox::IsContentCompressible(type)) << type;
  }
  for (const char* type : {"", "image/png", "application/dicom", "TEXT/HTML"})
  {
    EXPECT_FALSE(SystemToolbox::IsContentCompressible(type)) << type;
  }
}
}  // namespace
}  // namespace Tessark
