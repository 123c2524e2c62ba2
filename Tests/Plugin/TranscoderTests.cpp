/*
 * Feeds sample files and built instances through the host's transcoding call, then compares the
 * file that comes back with one built directly in the target syntax, or checks its UIDs, its lossy
 * mark and the log. The log is shared state: it is compared as a whole and in order, so a stray
 * line fails a test as surely as a missing one. Two local helpers bring plain and deflated results
 * to the same undeflated form, which lets one expectation serve both. Failing cases pin the exact
 * reason given, followed by the line that ends each refusal.
 */
#include "Tests/Plugin/PluginTest.h"

#include <set>
#include <zlib.h>

namespace Tessark::Testing
{
namespace
{
using Transcoder = PluginTest;
using testing::HasSubstr;

const std::string NOT_IMPLEMENTED = "INFO Cannot transcode image using GDCM: Not implemented yet";
const Texts LOSSY_SYNTAXES = {JPEG_BASELINE, JPEG_EXTENDED, JPEG_LS_LOSSY, JPEG_2000_LOSSY,
                              "1.2.840.10008.1.2.4.93"};
// Kept in encoded form so that a plain byte search finds it without parsing. The search would miss
// it in a deflated dataset, so the tests that use it write other syntaxes.
const std::string MARKED_LOSSY = Element(LOSSY_COMPRESSION, "CS", "01");

// Serves both sides of one rule: this image passes through untouched when its own syntax is
// allowed, but is refused when it would have to be encoded again.
Instance OneBit()
{
  return Instance().SetBits(1, 1).SetPixels(Bytes({5}));
}

// The bare stream of the standard, with zlib itself. At most the padding byte may follow it.
std::string Inflate(const std::string& deflated)
{
  // Zeroing matters: inflateInit2 reads the allocator fields, where null selects zlib's own, and
  // the input fields, which are filled in later.
  z_stream stream{};
  // Negative window bits select raw deflate, without zlib's header and checksum; the largest
  // window accepts a stream made with a smaller one.
  EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
  stream.avail_in = static_cast<uInt>(deflated.size());

  std::string inflated;
  int result = Z_OK;
  // A stream that is cut short ends the loop too: without progress inflate returns Z_BUF_ERROR,
  // not Z_OK, and the check for Z_STREAM_END then fails.
  while (result == Z_OK)
  {
    char block[1 << 16];
    stream.next_out = reinterpret_cast<Bytef*>(block);
    stream.avail_out = sizeof(block);
    result = inflate(&stream, Z_NO_FLUSH);
    // avail_out is the room left over: with 65,000 of the 65,536 bytes unused, 536 are appended.
    inflated.append(block, sizeof(block) - stream.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  EXPECT_LE(stream.avail_in, 1u);
  inflateEnd(&stream);
  return inflated;
}

// The dataset of a file in one of the plain syntaxes, deflated or not.
std::string GetPlainDataSet(const std::string& file)
{
  EXPECT_EQ(file.size() % 2, 0u);
  const std::string dataSet = GetDataSet(file);
  // The syntax can be read before inflating because the meta information is never deflated, only
  // the dataset after it.
  return GetUid(file, TRANSFER_SYNTAX_UID) == DEFLATED ? Inflate(dataSet) : dataSet;
}
}  // namespace

TEST_F(Transcoder, ReturnsTheSameBytesWhenTheirSyntaxIsAllowedAnywhereInTheList)
{
  // Some of these could not survive a new encoding: "video" is no MPEG-2 stream. Equal bytes
  // therefore show that nothing was decoded.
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
    // The file's own syntax stands last, behind an unknown one and one that could be written, so
    // it must win over the order of the list.
    EXPECT_EQ(host_->Transcode(file, {"foo", RLE, syntax}, false).dicom, file);
    EXPECT_EQ(TakeLog(), Texts());
  }
}

TEST_F(Transcoder, RewritesAFileThatIsNotInTheSyntaxItDeclares)
{
  // The header declares explicit VRs while the dataset is encoded without them, so trusting the
  // declaration would misread the elements.
  const std::string implicit = FileStart(EXPLICIT) + Instance(IMPLICIT).GetDataSet();
  EXPECT_EQ(GetDataSet(Transcode(implicit, {EXPLICIT})), Instance().GetDataSet());
  EXPECT_EQ(GetUid(Transcode(implicit, {IMPLICIT}), TRANSFER_SYNTAX_UID), IMPLICIT);

  // Declares RLE over native pixels. The result must hold encapsulated ones, which the undefined
  // length in the header shows.
  const std::string uncompressed = Instance(RLE);
  EXPECT_THAT(Transcode(uncompressed, {RLE}), HasSubstr(Header(PIXEL_DATA, "OB", UNDEFINED)));
}

TEST_F(Transcoder, WritesUncompressedFramesInEachPlainSyntax)
{
  // Three frames of 16 bits, and three of 8 bits that end at an odd length.
  const auto words = [](const std::string& syntax)
  {
    // No value reads the same with its bytes swapped: 0x0102 is 02 01 in little endian and 01 02
    // in big endian, so a missing or doubled swap shows.
    const uint16_t a = 0x0102, b = 0x0304, c = 0x0506, d = 0xfffe, e = 0x8000, f = 0x7fff;
    return Instance(syntax)
        .SetSize(2, 1)
        .SetBits(16, 16)
        .Set(NUMBER_OF_FRAMES, "IS", "3")
        .SetPixels(syntax == EXPLICIT_BIG ? BigWords({a, b, c, d, e, f})
                                          : Words({a, b, c, d, e, f}),
                   "OW");
  };
  const auto bytes = [](const std::string& syntax)
  {
    // Three frames of three samples make 9 bytes. Their order is the same for each syntax, so a
    // swap meant for words would show here.
    return Instance(syntax)
        .SetSize(3, 1)
        .Set(NUMBER_OF_FRAMES, "IS", "3")
        .SetPixels(Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  };

  // Each plain syntax occurs at least once as source and once as target.
  const std::pair<const char*, const char*> cases[] = {
      {EXPLICIT_BIG, IMPLICIT}, {EXPLICIT_BIG, EXPLICIT}, {EXPLICIT_BIG, DEFLATED},
      {EXPLICIT, EXPLICIT_BIG}, {DEFLATED, EXPLICIT},     {IMPLICIT, DEFLATED}};
  for (const auto& [source, target] : cases)
  {
    SCOPED_TRACE(std::string(source) + " to " + target);
    EXPECT_EQ(GetPlainDataSet(Transcode(words(source), {target})), words(target).GetDataSet());
    EXPECT_EQ(GetPlainDataSet(Transcode(bytes(source), {target})), bytes(target).GetDataSet());
  }
}

TEST_F(Transcoder, DeflatesAnImageOfAnySize)
{
  // The size at which GDCM's own deflating writer used to fail.
  constexpr uint16_t SIDE = 2048;
  std::string pixels(2 * SIDE * SIDE, '\0');
  for (size_t i = 0; i < pixels.size(); i++)
  {
    // i / 4096 is the row, as a row holds 2048 samples of 2 bytes. It shifts the pattern from row
    // to row, and the cast keeps the low byte.
    pixels[i] = static_cast<char>(i * 7 / 3 + i / 4096);
  }
  const auto image = [&](const char* syntax)
  { return Instance(syntax).SetSize(SIDE, SIDE).SetBits(16, 16).SetPixels(pixels, "OW"); };

  const std::string file = Transcode(image(EXPLICIT), {DEFLATED});
  EXPECT_EQ(GetUid(file, TRANSFER_SYNTAX_UID), DEFLATED);
  EXPECT_EQ(GetPlainDataSet(file), image(DEFLATED).GetDataSet());
  EXPECT_EQ(TakeLog(), Texts());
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
      // Rounded to nearest: 64.95 becomes 65, where cutting off would give 64. The grey pixel
      // stays 50, since 128 means no colour difference.
      const Instance rgb = Instance(target).SetSize(2, 1).SetColour("RGB").SetPixels(
          Bytes({50, 50, 50, 65, 109, 144}));
      EXPECT_EQ(GetDataSet(Transcode(ybr, {target})), rgb.GetDataSet());
    }
  }
}

TEST_F(Transcoder, TakesTheFirstSyntaxThatItKnowsAndCanDoRight)
{
  // Unknown and empty names are passed over without a log line. The next check swaps the two known
  // syntaxes to show that the host's order decides.
  EXPECT_EQ(GetUid(Transcode(Gradient(), {"foo", "", JPEG_LS, RLE}), TRANSFER_SYNTAX_UID), JPEG_LS);
  EXPECT_EQ(GetUid(Transcode(Gradient(), {RLE, JPEG_LS}), TRANSFER_SYNTAX_UID), RLE);
  EXPECT_EQ(TakeLog(), Texts());

  const std::string file = Transcode(ReadSample("MR_small.dcm"), {MPEG2, JPEG_BASELINE, RLE});
  EXPECT_EQ(GetUid(file, TRANSFER_SYNTAX_UID), RLE);
  // The lossy attempt that failed before RLE must leave neither its mark nor a new UID behind.
  EXPECT_THAT(file, testing::Not(HasSubstr(MARKED_LOSSY)));
  EXPECT_EQ(GetUid(file, SOP_INSTANCE_UID), GetUid(ReadSample("MR_small.dcm"), SOP_INSTANCE_UID));
  EXPECT_EQ(TakeLog(), Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.4.100"
                              ": GDCM does not write this transfer syntax",
                              "INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.4.50"
                              ": Lossy JPEG has no signed samples"}));
}

TEST_F(Transcoder, GivesALossyResultANewIdentityAndMarksIt)
{
  // Seeded with the UID of the source, so that insert() fails both for a UID that was kept and for
  // one given twice.
  std::set<std::string> uids = {"1.2.3"};
  for (const std::string& syntax : LOSSY_SYNTAXES)
  {
    SCOPED_TRACE(syntax);
    const std::string file = Transcode(Gradient(), {syntax});
    const std::string uid = GetUid(file, SOP_INSTANCE_UID);
    EXPECT_TRUE(uids.insert(uid).second);
    // Components may not have leading zeros: 1.0.5 matches, 1.05 does not. DICOM also limits a UID
    // to 64 characters.
    EXPECT_THAT(uid, testing::MatchesRegex(R"(1(\.(0|[1-9][0-9]*))+)"));
    EXPECT_LE(uid.size(), 64u);
    // The dataset and the meta information each hold the UID and must agree.
    EXPECT_EQ(GetUid(file, MEDIA_STORAGE_SOP_INSTANCE_UID), uid);
    EXPECT_THAT(file, HasSubstr(MARKED_LOSSY));
  }
}

TEST_F(Transcoder, SkipsTheLossySyntaxesWhenTheIdentityMustStay)
{
  Texts skipped;
  for (const std::string& syntax : LOSSY_SYNTAXES)
  {
    skipped.push_back("INFO GDCM cannot transcode this instance to " + syntax +
                      ": A lossy syntax needs a new SOP Instance UID, which the host forbids");
  }
  Texts refused = skipped;
  refused.push_back(NOT_IMPLEMENTED);
  EXPECT_EQ(FailToTranscode(Gradient(), LOSSY_SYNTAXES, false), refused);

  Texts allowed = LOSSY_SYNTAXES;
  // The one lossless syntax comes last, so it is reached only after each lossy one has been
  // skipped and logged.
  allowed.push_back(JPEG_2000);
  const std::string file = host_->Transcode(std::string(Gradient()), allowed, false).dicom;
  EXPECT_EQ(TakeLog(), skipped);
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
  // The stream outweighs the file: an irreversible one is marked even though the file says "00".
  EXPECT_TRUE(isMarked(frame(JPEG_2000, irreversible).Set(LOSSY_COMPRESSION, "CS", "00")));
  // With a reversible stream and no statement in the file, the lossy syntax alone is enough for
  // the mark. An explicit "00" prevents it in the next check.
  EXPECT_TRUE(isMarked(frame(JPEG_2000_LOSSY, Jpeg2000Frame())));
  EXPECT_FALSE(
      isMarked(frame(JPEG_2000_LOSSY, Jpeg2000Frame()).Set(LOSSY_COMPRESSION, "CS", "00")));
  // A mark that the source already carries must survive, even where the pixels were never
  // compressed.
  EXPECT_TRUE(isMarked(Instance(IMPLICIT).Set(LOSSY_COMPRESSION, "CS", "01")));
}

TEST_F(Transcoder, SaysWhyItGivesUpOnAnInstance)
{
  // The second name merely begins with a known UID, so matching by prefix would wrongly accept it.
  EXPECT_EQ(FailToTranscode(Instance(), {"foo", JPEG_2000 + std::string(".1")}),
            Texts({"INFO GDCM cannot transcode this instance, as this plugin takes none of the "
                   "transfer syntaxes that the host allows",
                   NOT_IMPLEMENTED}));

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
    // Two syntaxes are allowed but one error is expected: these faults lie in the instance and end
    // the attempt at once, instead of being logged for each syntax.
    EXPECT_EQ(FailToTranscode(file, {IMPLICIT, RLE}),
              Texts({"ERROR Not implemented yet: " + details, NOT_IMPLEMENTED}));
  }
  // One item, even without content, makes the sequence count as not empty.
  Transcode(Instance().Set(SHARED_GROUPS, "SQ", Item("")), {IMPLICIT});
}

TEST_F(Transcoder, MovesOnWhenGdcmGivesUpOnASyntax)
{
  // GDCM's writer has no implicit form for pixel data that claims to be an empty sequence, and
  // raises its own exception.
  const std::string file = Instance().Set(ICON, "SQ", Item(Element(PIXEL_DATA, "SQ", "")));
  // The exception must cost only the syntax that raised it; the next one still has to yield a
  // file. With nothing left to try, the same line is followed by the final refusal.
  EXPECT_EQ(GetUid(Transcode(file, {IMPLICIT, EXPLICIT_BIG}), TRANSFER_SYNTAX_UID), EXPLICIT_BIG);
  EXPECT_EQ(
      TakeLog(),
      Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2: VL u/f Impossible"}));
  EXPECT_EQ(
      FailToTranscode(file, {IMPLICIT}),
      Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2: VL u/f Impossible",
             NOT_IMPLEMENTED}));
}
}  // namespace Tessark::Testing
