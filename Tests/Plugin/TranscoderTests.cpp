#include "Tests/Plugin/PluginTest.h"

#include <set>

namespace Tessark::Testing
{
namespace
{
using Transcoder = PluginTest;
using testing::HasSubstr;

const std::string NOT_IMPLEMENTED = "INFO Cannot transcode image using GDCM: Not implemented yet";
const Texts LOSSY_SYNTAXES = {JPEG_BASELINE, JPEG_EXTENDED, JPEG_LS_LOSSY, JPEG_2000_LOSSY,
                              "1.2.840.10008.1.2.4.93"};
const std::string MARKED_LOSSY = Element(LOSSY_COMPRESSION, "CS", "01");

Instance OneBit()
{
  return Instance().SetBits(1, 1).SetPixels(Bytes({5}));
}
}  // namespace

TEST_F(Transcoder, ReturnsTheSameBytesWhenTheirSyntaxIsAllowedAnywhereInTheList)
{
  const std::string files[] = {
      ReadSample("SC_rgb_small_odd.dcm"),
      ReadSample("JPEG2000.dcm"),
      OneBit(),
      Instance(MPEG2).SetFragments({"video"}),
      Instance(EXPLICIT_BIG).SetColour("YBR_FULL").SetPixels("twelve bytes"),
  };
  for (const std::string& file : files)
  {
    const std::string syntax = GetUid(file, TRANSFER_SYNTAX_UID);
    SCOPED_TRACE(syntax);
    EXPECT_EQ(host_->Transcode(file, {"foo", RLE, syntax}, false).dicom, file);
    EXPECT_EQ(TakeLog(), Texts());
  }
}

TEST_F(Transcoder, RewritesAFileThatIsNotInTheSyntaxItDeclares)
{
  const std::string implicit = FileStart(EXPLICIT) + Instance(IMPLICIT).GetDataSet();
  EXPECT_EQ(GetDataSet(Transcode(implicit, {EXPLICIT})), Instance().GetDataSet());
  EXPECT_EQ(GetUid(Transcode(implicit, {IMPLICIT}), TRANSFER_SYNTAX_UID), IMPLICIT);

  const std::string uncompressed = Instance(RLE);
  EXPECT_THAT(Transcode(uncompressed, {RLE}), HasSubstr(Header(PIXEL_DATA, "OB", UNDEFINED)));
}

TEST_F(Transcoder, TurnsYbrIntoRgbInThePlainSyntaxesEvenWhenTheSyntaxStays)
{
  // (100, 153, 103) is (64.95, 109.25, 144.30).
  for (const char* source : {IMPLICIT, EXPLICIT, EXPLICIT_BIG})
  {
    for (const char* target : {IMPLICIT, EXPLICIT})
    {
      const Instance ybr = Instance(source)
                               .SetSize(2, 1)
                               .SetColour("YBR_FULL")
                               .SetPixels(Bytes({50, 128, 128, 100, 153, 103}));
      const Instance rgb = Instance(target).SetSize(2, 1).SetColour("RGB").SetPixels(
          Bytes({50, 50, 50, 65, 109, 144}));
      EXPECT_EQ(GetDataSet(Transcode(ybr, {target})), rgb.GetDataSet());
    }
  }
}

TEST_F(Transcoder, TakesTheFirstSyntaxThatItKnowsAndCanDoRight)
{
  EXPECT_EQ(GetUid(Transcode(Gradient(), {"foo", "", JPEG_LS, RLE}), TRANSFER_SYNTAX_UID), JPEG_LS);
  EXPECT_EQ(GetUid(Transcode(Gradient(), {RLE, JPEG_LS}), TRANSFER_SYNTAX_UID), RLE);
  EXPECT_EQ(TakeLog(), Texts());

  const std::string file = Transcode(ReadSample("MR_small.dcm"), {MPEG2, JPEG_BASELINE, RLE});
  EXPECT_EQ(GetUid(file, TRANSFER_SYNTAX_UID), RLE);
  EXPECT_THAT(file, testing::Not(HasSubstr(MARKED_LOSSY)));
  EXPECT_EQ(GetUid(file, SOP_INSTANCE_UID), GetUid(ReadSample("MR_small.dcm"), SOP_INSTANCE_UID));
  EXPECT_EQ(TakeLog(), Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.4.100"
                              ": GDCM does not write this transfer syntax",
                              "INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.4.50"
                              ": Lossy JPEG has no signed samples"}));
}

TEST_F(Transcoder, GivesALossyResultANewIdentityAndMarksIt)
{
  std::set<std::string> uids = {"1.2.3"};
  for (const std::string& syntax : LOSSY_SYNTAXES)
  {
    SCOPED_TRACE(syntax);
    const std::string file = Transcode(Gradient(), {syntax});
    const std::string uid = GetUid(file, SOP_INSTANCE_UID);
    EXPECT_TRUE(uids.insert(uid).second);
    EXPECT_THAT(uid, testing::MatchesRegex(R"(1(\.(0|[1-9][0-9]*))+)"));
    EXPECT_LE(uid.size(), 64u);
    EXPECT_EQ(GetUid(file, MEDIA_STORAGE_SOP_INSTANCE_UID), uid);
    EXPECT_THAT(file, HasSubstr(MARKED_LOSSY));
  }
}

TEST_F(Transcoder, SkipsTheLossySyntaxesWhenTheIdentityMustStay)
{
  EXPECT_EQ(FailToTranscode(Gradient(), LOSSY_SYNTAXES, false), Texts({NOT_IMPLEMENTED}));

  Texts allowed = LOSSY_SYNTAXES;
  allowed.push_back(JPEG_2000);
  const std::string file = host_->Transcode(std::string(Gradient()), allowed, false).dicom;
  EXPECT_EQ(GetUid(file, TRANSFER_SYNTAX_UID), JPEG_2000);
  EXPECT_EQ(GetUid(file, SOP_INSTANCE_UID), "1.2.3");
  EXPECT_EQ(GetUid(file, MEDIA_STORAGE_SOP_INSTANCE_UID), "1.2.3");
}

TEST_F(Transcoder, MarksPixelsAsLossyByWhatTheirStreamAndTheirFileSay)
{
  const auto isMarked = [this](const std::string& file)
  { return Transcode(file, {EXPLICIT}).find(MARKED_LOSSY) != std::string::npos; };
  const auto frame = [](const char* syntax, const std::string& stream)
  { return Instance(syntax).SetFragments({stream}); };
  const std::string irreversible = Patch(Jpeg2000Frame(), "\xff\x52", 13, Bytes({0}));

  EXPECT_FALSE(isMarked(frame(JPEG_2000, Jpeg2000Frame())));
  EXPECT_TRUE(isMarked(frame(JPEG_2000, irreversible).Set(LOSSY_COMPRESSION, "CS", "00")));
  EXPECT_TRUE(isMarked(frame(JPEG_2000_LOSSY, Jpeg2000Frame())));
  EXPECT_FALSE(
      isMarked(frame(JPEG_2000_LOSSY, Jpeg2000Frame()).Set(LOSSY_COMPRESSION, "CS", "00")));
  EXPECT_TRUE(isMarked(Instance(IMPLICIT).Set(LOSSY_COMPRESSION, "CS", "01")));
}

TEST_F(Transcoder, SaysWhyItGivesUpOnAnInstance)
{
  EXPECT_EQ(FailToTranscode(Instance(), {"foo"}), Texts({NOT_IMPLEMENTED}));

  constexpr uint32_t SHARED_GROUPS = 0x52009229;
  const std::pair<std::string, std::string> cases[] = {
      {"Cannot transcode 1bpp DICOM images", OneBit()},
      {"Cannot transcode DICOM images with empty 5200,9229 sequence",
       Instance().Set(SHARED_GROUPS, "SQ", "")},
      {"GDCM cannot change the photometric interpretation",
       Instance().SetColour("YBR_FULL").SetBits(16, 16).SetPixels(std::string(24, 'x'), "OW")},
  };
  for (const auto& [details, file] : cases)
  {
    EXPECT_EQ(FailToTranscode(file, {IMPLICIT, RLE}),
              Texts({"ERROR Not implemented yet: " + details, NOT_IMPLEMENTED}));
  }
  Transcode(Instance().Set(SHARED_GROUPS, "SQ", Item("")), {IMPLICIT});

  // GDCM's writer has no implicit form for pixel data that claims to be an empty sequence.
  EXPECT_EQ(
      FailToTranscode(Instance().Set(ICON, "SQ", Item(Element(PIXEL_DATA, "SQ", ""))), {IMPLICIT}),
      Texts({"ERROR Internal error: GDCM cannot serialize the image",
             "INFO Cannot transcode image using GDCM: Internal error"}));
}
}  // namespace Tessark::Testing
