/*
 * Checks how the plugin chooses its work when the configuration restricts it to one transfer
 * syntax. The fixture starts it with RLE alone enabled; the tests then pass in files to decode or
 * transcode and compare the outcome with the records taken from the log. Decoding depends on the
 * file's own syntax, while transcoding is also accepted for the sake of an enabled target.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
class SyntaxFilter : public PluginTest
{
protected:
  void SetUp() override
  {
    Start({"mainline", GdcmSection(R"("RestrictTransferSyntaxes": ["1.2.840.10008.1.2.5"])")});
  }

  const std::string rle_ = Instance(RLE).SetFragments({RleFrame()});
};
}  // namespace

TEST_F(SyntaxFilter, DecodesAnEnabledSyntaxHoweverItsUidIsPadded)
{
  // The UID has 19 characters, so offset 19 is the byte that pads it to an even length; a blank
  // there must match just as the usual zero byte does.
  for (const std::string& file : {rle_, Patch(rle_, RLE, 19, " ")})
  {
    EXPECT_EQ(DecodePixels(file), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(TakeLog(), Texts({"INFO Using GDCM to decode this instance of 0.0MB with transfer "
                                "syntax 1.2.840.10008.1.2.5"}));
  }
}

TEST_F(SyntaxFilter, DeclinesAnotherSyntaxWithoutHashingTheFile)
{
  // One mebibyte and a half; in millions of bytes, it would read 1.6.
  const Decoded decoded = host_->Decode(FileStart(IMPLICIT) + std::string(3 << 19, 'x'));
  EXPECT_EQ(decoded.code, SUCCESS);
  EXPECT_FALSE(decoded.picture);
  EXPECT_EQ(TakeLog(), Texts({"INFO Won't use GDCM to decode this instance of 1.5MB, as its "
                              "transfer syntax 1.2.840.10008.1.2 is disabled"}));
  EXPECT_EQ(host_->CountCalls(_TessarkPluginService_ComputeMd5), 0u);
}

TEST_F(SyntaxFilter, DecodesAFileWhoseSyntaxItCannotRead)
{
  // Each file hides its syntax differently: no meta information, a UID element renumbered to
  // 0002,0012, or a UID under the VR OB. That VR takes a 12-byte header, so the group length
  // becomes 12 + 20 = 32.
  const std::string withoutPreamble = Instance().GetDataSet();
  const std::string withoutUid = Patch(Instance(), Words({2, 0x10}), 2, Words({0x12}));
  const std::string withBinaryUid = Patch(Replace(Instance(), Header(TRANSFER_SYNTAX_UID, "UI", 20),
                                                  Header(TRANSFER_SYNTAX_UID, "OB", 20)),
                                          "UL", 4, Words({32}));
  for (const std::string& file : {withoutPreamble, withoutUid, withBinaryUid})
  {
    EXPECT_EQ(DecodePixels(file), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(TakeLog(), Texts({"INFO Cannot extract the transfer syntax of this instance of "
                                "0.0MB, will use GDCM to decode it"}));
  }
}

TEST_F(SyntaxFilter, FailsOnAnUnknownVrInTheMetaInformation)
{
  const std::string file = Replace(rle_, "UI", "ZZ");
  EXPECT_EQ(FailToDecode(file).back(),
            "INFO Cannot decode image using GDCM: Parameter out of range");
  EXPECT_EQ(FailToTranscode(file, {RLE}).back(),
            "INFO Cannot transcode image using GDCM: Parameter out of range");
}

TEST_F(SyntaxFilter, TranscodesWhenTheSourceOrAnyTargetIsEnabled)
{
  EXPECT_EQ(GetUid(Transcode(rle_, {IMPLICIT}), TRANSFER_SYNTAX_UID), IMPLICIT);
  EXPECT_EQ(GetUid(Transcode(Instance(), {RLE}), TRANSFER_SYNTAX_UID), RLE);

  // Once the call is accepted, the host's preference decides.
  EXPECT_EQ(GetUid(Transcode(Instance(), {IMPLICIT, RLE}), TRANSFER_SYNTAX_UID), IMPLICIT);
}

TEST_F(SyntaxFilter, DeclinesAnyOtherTranscodingWithoutARecord)
{
  EXPECT_EQ(FailToTranscode(Instance(), {IMPLICIT, EXPLICIT}), Texts());
  // A target is compared as it stands: a trailing blank, which a file's UID may have, keeps this
  // one from matching.
  EXPECT_EQ(FailToTranscode(Instance(), {RLE + std::string(" ")}), Texts());
  // An unreadable syntax lets decoding go ahead, but it is not enough for transcoding.
  EXPECT_EQ(FailToTranscode(Instance().GetDataSet(), {IMPLICIT}), Texts());
  EXPECT_EQ(FailToTranscode(rle_, {}), Texts());

  Start({});
  EXPECT_EQ(FailToTranscode(rle_, {}), Texts());
}
}  // namespace Tessark::Testing
