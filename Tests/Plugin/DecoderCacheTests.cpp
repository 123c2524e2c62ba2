/*
 * Checks which decode calls are answered from a kept entry and which decode afresh. The frames are
 * runs of one letter, so the returned text tells which file it came from. Several cases dictate
 * the MD5 through the host's hash service, then pass a file whose content disagrees with it.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
// Two frames of four equal pixels: the letter, then the next one.
Instance Letter(char letter)
{
  return Instance()
      .Set(NUMBER_OF_FRAMES, "IS", "2")
      .SetPixels(std::string(4, letter) + std::string(4, letter + 1));
}

// A hit shows when the host gives a file the MD5 of another: the answer has that other's pixels.
class DecoderCache : public PluginTest
{
protected:
  void AnswerMd5(const std::string& md5)
  {
    host_->GetServices().Serve<_TessarkPluginComputeHash>(
        _TessarkPluginService_ComputeMd5,
        [this, md5](const auto& p) { *p.result = host_->GetLedger().NewText(md5); });
  }

  std::string DecodeAs(const std::string& md5, const std::string& file, uint32_t frameIndex = 0)
  {
    AnswerMd5(md5);
    return DecodePixels(file, frameIndex);
  }
};
}  // namespace

TEST_F(DecoderCache, ServesEveryFrameWithoutReadingTheFileAgain)
{
  EXPECT_EQ(DecodeAs("1", Letter('a')), "aaaa");
  // Junk of the same length, since the size counts as well as the MD5.
  const std::string junk(std::string(Letter('a')).size(), '?');
  EXPECT_EQ(DecodeAs("1", junk, 1), "bbbb");
  EXPECT_EQ(DecodeAs("1", junk, 0), "aaaa");
}

TEST_F(DecoderCache, KnowsAFileByAllItsBytesAndNotByItsAddress)
{
  std::string file = Letter('a');
  EXPECT_EQ(DecodePixels(file, 1), "bbbb");
  // Pixel data has the highest tag here, so the last byte of the file is the last pixel of frame
  // 1.
  file.back() = 'x';
  EXPECT_EQ(DecodePixels(file, 1), "bbbx");
}

TEST_F(DecoderCache, MissesOnAnotherSizeThoughTheMd5IsTheSame)
{
  EXPECT_EQ(DecodeAs("1", Letter('a')), "aaaa");
  // The name adds 12 bytes: a header of 8, and "Doe" padded to 4.
  EXPECT_EQ(DecodeAs("1", Letter('x').Set(PATIENT_NAME, "PN", "Doe")), "xxxx");
}

TEST_F(DecoderCache, HoldsOnlyTheLastInstanceAndOnlyUntilItIsUnloaded)
{
  EXPECT_EQ(DecodeAs("1", Letter('a')), "aaaa");
  EXPECT_EQ(DecodeAs("2", Letter('m')), "mmmm");
  EXPECT_EQ(DecodeAs("2", Letter('x')), "mmmm");
  // The entry for "2" has replaced that for "1", so this decodes x and keeps it.
  EXPECT_EQ(DecodeAs("1", Letter('x')), "xxxx");

  Start({});
  // An entry that outlived the restart would give xxxx.
  EXPECT_EQ(DecodeAs("1", Letter('a')), "aaaa");
}

TEST_F(DecoderCache, KeepsItsEntryThroughFailuresAndTranscoding)
{
  EXPECT_EQ(DecodeAs("1", Letter('a')), "aaaa");
  FailToDecode(Letter('a'), 2);

  AnswerMd5("2");
  FailToDecode("Not a DICOM file");
  FailToDecode(Letter('m'), 2);
  FailToDecode(Instance(RLE).SetFragments({RleFrame({Bytes({0, 1})})}));
  host_->FailService(_TessarkPluginService_GetImageBuffer);
  FailToDecode(Letter('m'));
  host_->RestoreService(_TessarkPluginService_GetImageBuffer);
  Transcode(Letter('m'), {RLE});

  // Only the entry of the first call can turn this file of x into aaaa.
  EXPECT_EQ(DecodeAs("1", Letter('x')), "aaaa");
}
}  // namespace Tessark::Testing
