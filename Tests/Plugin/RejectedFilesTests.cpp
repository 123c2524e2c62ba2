/*
 * Feeds broken DICOM instances to the plugin and checks that decoding and transcoding both refuse
 * them with a record that names the reason. Each test lists pairs of a reason and a file, mostly
 * made by spoiling one detail of a valid instance or frame, and hands them to ExpectRejected. That
 * method compares the whole log of each call, so a missing, additional or reordered record fails
 * too.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
using namespace testing;

struct Fault
{
  const char* reason;  // Words of the record that says what is wrong
  std::string file;
};

class RejectedFiles : public PluginTest
{
protected:
  // The helpers clear the log before their call and empty it afterwards, so the records of one
  // file do not mix with those of the next.
  void ExpectRejected(const std::vector<Fault>& faults)
  {
    for (const auto& [reason, file] : faults)
    {
      SCOPED_TRACE(reason);
      // Serves both calls, which must come to the same reason. The word Secret is planted in
      // several files as content that the record may not repeat.
      const auto why = AllOf(StartsWith("INFO This DICOM instance is not fit for GDCM: "),
                             HasSubstr(reason), Not(HasSubstr("Secret")));
      EXPECT_THAT(FailToDecode(file),
                  ElementsAre(StartsWith("INFO Decoding one DICOM instance"), why,
                              "INFO Cannot decode image using GDCM: Bad file format"));

      // Not even where the file could be returned as it is.
      EXPECT_THAT(FailToTranscode(file, {EXPLICIT, RLE, JPEG_LOSSLESS, JPEG_2000}),
                  ElementsAre(why, "ERROR Bad file format: GDCM cannot decode the image",
                              "INFO Cannot transcode image using GDCM: Bad file format"));
    }
  }
};

// The bytes go in as they are and bring their own element header, so a caller can state a length
// that the content does not have.
std::string Holding(const std::string& bytes)
{
  return Instance().Put(PRIVATE_TAG, bytes);
}

std::string Rle(const std::string& frame)
{
  return Instance(RLE).SetFragments({frame});
}

std::string Jpeg(const std::string& frame)
{
  return Instance(JPEG_LOSSLESS).SetFragments({frame});
}

std::string Jpeg2000(const std::string& frame)
{
  return Instance(JPEG_2000).SetFragments({frame});
}
}  // namespace

TEST_F(RejectedFiles, HaveABrokenStructure)
{
  const std::string name = Element(PATIENT_NAME, "PN", "Secret");
  // Opens a sequence and an item and closes neither, so each repeat in the loop below lies inside
  // the one before: 50000 levels.
  const std::string openItem = Header(PRIVATE_TAG, "SQ", UNDEFINED) + Header(ITEM, "", UNDEFINED);
  const std::string openPixels = Header(PIXEL_DATA, "OB", UNDEFINED);
  std::string deep;
  for (int depth = 0; depth < 50000; depth++)
  {
    deep += openItem;
  }

  // The place of the cut decides which length is wrong. In Item(DropLast(name, 2)) the item fits,
  // but the name claims 6 bytes and has 4; in DropLast(Item(name), 2) the item itself runs short.
  // After openPixels, the empty item stands for the offset table, so the name follows where a
  // fragment belongs.
  ExpectRejected({
      {"has no pixel data", ""},
      {"has no pixel data", ReadSample("rtplan.dcm")},
      {"An element runs past the end", "Secret text that is no DICOM file"},
      {"0002,0010 runs past the end", DropLast(FileStart(EXPLICIT), 2)},
      {"7fe0,0010 runs past the end", ReadSample("MR_truncated.dcm")},
      {"0009,1001 runs past the end", Holding(Header(PRIVATE_TAG, "OB", 0xfffffffe))},
      {"0010,0010 runs past the end", Holding(Element(PRIVATE_TAG, "SQ", Item(DropLast(name, 2))))},
      {"A field runs past the end", std::string(Instance()) + "Secret"},
      {"goes on after its padding", std::string(Instance()) + std::string(8, '\0') + name},
      {"An item runs past the end", Holding(Element(PRIVATE_TAG, "SQ", DropLast(Item(name), 2)))},
      {"An item lacks its delimiter", Holding(openItem + name + Item(""))},
      {"An item holds something else", Holding(Element(PRIVATE_TAG, "SQ", Item(Item(name))))},
      {"something else than items", Holding(Element(PRIVATE_TAG, "SQ", name))},
      {"A sequence is cut short", Holding(Header(PRIVATE_TAG, "SQ", UNDEFINED) + Item(name))},
      {"outside any sequence", Holding(Header(SEQUENCE_END, "", 0))},
      {"no sequence has an undefined length", Holding(Header(PRIVATE_TAG, "UT", UNDEFINED))},
      {"nested too deeply", Holding(deep)},
      {"A fragment of the pixel data is cut short", DropLast(Rle(RleFrame()), 10)},
      {"something else than fragments",
       Instance(RLE).Put(PIXEL_DATA, openPixels + Item("") + name)},
      {"lacks its offset table",
       Instance(RLE).Put(PIXEL_DATA, openPixels + Header(SEQUENCE_END, "", 0))},
      {"0028,0010 occurs twice", Instance().Put(ICON, Element(ROWS, "US", Words({1})))},
  });
}

TEST_F(RejectedFiles, ContradictTheirTransferSyntax)
{
  // The first two byte order cases join the file start of one syntax to the dataset of the other,
  // once in each direction.
  ExpectRejected({
      {"The transfer syntax is unknown to GDCM", Instance("Secret")},
      {"The transfer syntax is known to GDCM, but this plugin does not take it",
       Instance("1.2.840.10008.1.20")},
      {"known to GDCM, but", Instance("1.3.46.670589.33.1.4.1")},
      {"known to GDCM, but", Instance("1.2.840.10008.1.2.4.94")},
      {"byte order", FileStart(EXPLICIT_BIG) + Instance().GetDataSet()},
      {"byte order", FileStart(EXPLICIT) + Instance(EXPLICIT_BIG).GetDataSet()},
      {"has no known VR", Instance(EXPLICIT_BIG).Set(PRIVATE_TAG, "??", "12")},
      {"is compressed, but the transfer syntax is not", Instance().SetFragments({RleFrame()})},
      {"VR of the big-endian pixel data", Instance(EXPLICIT_BIG).SetBits(12, 12).SetSize(2, 1)},
      {"deflated dataset is damaged", FileStart(DEFLATED) + "\xff not deflated"},
  });
}

TEST_F(RejectedFiles, AreDeflatedAndCutShort)
{
  // One stored block that is not the last: what inflates is a whole image, but more was to come.
  const std::string dataSet = Instance().GetDataSet();
  // The block states its length in 16 bits, so the dataset must stay below 65536 bytes.
  const uint16_t size = dataSet.size();
  // The zero byte means a stored block without the final bit. The length and its complement
  // follow, as 0x00c8 and 0xff37 would for 200 bytes; a wrong pair would be damage of another
  // kind.
  const std::string block = Bytes({0}) + Words({size, static_cast<uint16_t>(~size)}) + dataSet;
  ExpectRejected({{"deflated dataset is damaged", FileStart(DEFLATED) + block}});

  const std::string file = Instance(DEFLATED);
  // Cuts one byte more in each round, until nothing of the deflated part is left. No length on the
  // way may pass for a whole dataset.
  for (size_t count = 1; count <= file.size() - FileStart(DEFLATED).size(); count++)
  {
    SCOPED_TRACE(count);
    ExpectRejected({{"", DropLast(file, count)}});
  }
}

TEST_F(RejectedFiles, DescribeTheirPixelsWrongly)
{
  // The plain instance has four pixel bytes, so two frames would need 8. With YBR_FULL_422 two
  // pixels share their colour, and four pixels take 8 bytes; the 12 given here would be three full
  // samples for each. The largest case asks for 32768 * 32768 * 1073741824 * 2 = 2^61 bytes, which
  // 32-bit arithmetic would turn into 0.
  ExpectRejected({
      {"Rows or Columns", Instance().Remove(ROWS)},
      {"Rows or Columns is missing", Instance().Remove(COLUMNS)},
      {"0028,0010 is not one 16-bit number", Instance().Set(ROWS, "US", Words({2, 2}))},
      {"0028,0010 is not one 16-bit number", Instance().Set(ROWS, "IS", "2")},
      {"Number of Frames is not a count", Instance().Set(NUMBER_OF_FRAMES, "IS", "Secret")},
      {"Number of Frames is not a count", Instance().Set(NUMBER_OF_FRAMES, "IS", "-1")},
      {"Samples per Pixel", Instance().Set(PHOTOMETRIC, "CS", "RGB")},
      {"Samples per Pixel", Instance().SetColour("Secret").Set(SAMPLES_PER_PIXEL, 0)},
      {"Planar Configuration", Instance().SetColour("RGB").Set(PLANAR_CONFIGURATION, 2)},
      {"Bits Allocated is none", Instance().SetBits(7, 7)},
      {"Bits Stored is not between", Instance().SetBits(8, 9)},
      {"Bits Stored is not between", Instance().SetBits(8, 0)},
      {"High Bit", Instance().Set(BITS_STORED, 6)},
      {"Pixel Representation", Instance().Set(PIXEL_REPRESENTATION, 2)},
      {"needs an even width", Instance().SetColour("YBR_FULL_422").SetSize(1, 2)},
      {"shorter than its description", Instance().Set(NUMBER_OF_FRAMES, "IS", "2")},
      {"longer than its description", Instance().SetPixels("12345678")},
      {"longer than its description", Instance(JPEG_LOSSLESS).SetPixels("123456")},
      {"longer than its description",
       Instance().SetColour("YBR_FULL_422").SetPixels("twelve bytes")},
      {"would not fit a DICOM element",
       Instance().SetSize(32768, 32768).Set(NUMBER_OF_FRAMES, "IS", "1073741824").SetBits(16, 16)},
      {"as many frames", Instance(RLE).SetFragments({})},
      {"as many frames", Instance(RLE).Set(NUMBER_OF_FRAMES, "IS", "2").SetFragments({RleFrame()})},
      {"as many frames", Instance(JPEG_LOSSLESS).SetFragments({JpegFrame(), JpegFrame()})},
  });
}

TEST_F(RejectedFiles, HoldMoreRleFramesThanNumberOfFramesSays)
{
  // Each fragment is a whole frame, which no frame before it needs.
  const Texts tenFrames(10, RleFrame());
  const std::string frame = RleFrame();
  // A count of 0 does not switch the check off, and empty fragments do not hide a second frame.
  // The split at 66 falls 2 bytes behind the 64-byte RLE header, so those two fragments make one
  // frame and the third is left over.
  ExpectRejected({
      {"as many frames", Instance(RLE).SetFragments(tenFrames)},
      {"as many frames", Instance(RLE).Set(NUMBER_OF_FRAMES, "IS", "0").SetFragments(tenFrames)},
      {"as many frames", Instance(RLE).Set(NUMBER_OF_FRAMES, "IS", "1").SetFragments(tenFrames)},
      {"as many frames", Instance(RLE).SetFragments({"", frame, "", frame})},
      {"as many frames",
       Instance(RLE).SetFragments({frame.substr(0, 66), frame.substr(66), frame})},
  });
}

// A decoder reads one stream of a frame's bytes, and would drop a further one in silence.
TEST_F(RejectedFiles, HoldTwoStreamsInOneFrame)
{
  const std::string padding(1, '\0');
  // Two streams in one fragment stay wrong even if Number of Frames is 2. In the last case the
  // fragments match that number, but the first holds a further frame behind its padding.
  ExpectRejected({
      {"as many frames", Instance(JPEG_2000).SetFragments({Jpeg2000Frame() + Jpeg2000Frame()})},
      {"as many frames",
       Instance(JPEG_2000).SetFragments({Jpeg2000Frame() + padding + Jpeg2000Frame()})},
      {"as many frames", Instance(JPEG_2000)
                             .Set(NUMBER_OF_FRAMES, "IS", "2")
                             .SetFragments({Jpeg2000Frame() + Jpeg2000Frame()})},
      {"as many frames", Instance(JPEG_2000).SetFragments(
                             {Jpeg2000Frame() + padding + Jp2Boxes() + Jpeg2000Frame()})},
      // A tile of unstated length ends at the first end marker.
      {"as many frames",
       Instance(JPEG_2000).SetFragments(
           {Patch(Jpeg2000Frame(), "\xff\x90", 9, Bytes({0})) + Jpeg2000Frame()})},
      {"as many frames", Instance(JPEG_LOSSLESS).SetFragments({JpegFrame() + JpegFrame()})},
      {"as many frames",
       Instance(JPEG_LOSSLESS).SetFragments({JpegFrame() + padding + JpegFrame()})},
      {"as many frames",
       Instance(JPEG_LOSSLESS).SetFragments({JpegFrame() + "\xff" + JpegFrame()})},
      {"as many frames", Instance(RLE).SetFragments({RleFrame() + RleFrame()})},
      {"as many frames", Instance(RLE)
                             .Set(NUMBER_OF_FRAMES, "IS", "2")
                             .SetFragments({RleFrame() + padding + RleFrame(), RleFrame()})},
  });
}

TEST_F(RejectedFiles, HaveAPaletteThatContradictsItself)
{
  // The descriptor asks for 2 entries of the given depth, so a fitting table has 2 bytes at 8 bits
  // and 4 at 16.
  const auto plain = [](uint16_t bits, const std::string& table) {
    return Instance().SetPalette(Words({2, 0, bits}), RED_TABLE, table);
  };
  const auto segmented = [](const std::string& segments) {
    return Instance().SetPalette(Words({2, 0, 16}), RED_SEGMENTS, segments);
  };

  // The word 256 exceeds 8 bits, while 1 and 255 need no more than 8 of the declared 16. Of the
  // segments, the one starting 0, 3 gives three entries instead of two, 0, 1 gives one and leaves
  // none to read for the second, and 1, 2 is a ramp without an entry before it to start from.
  ExpectRejected({
      {"lacks a descriptor", plain(8, "ab").Remove(RED_DESCRIPTOR + 2)},
      {"lacks a table", plain(8, "ab").Remove(RED_TABLE + 1)},
      {"neither 8 nor 16 bits", plain(12, "abcd")},
      {"differ in depth", plain(8, "ab").Set(RED_DESCRIPTOR + 1, "US", Words({2, 0, 16}))},
      {"A palette table does not have the size", plain(16, "ab")},
      {"do not have the depth", plain(8, Words({1, 256}))},
      {"do not have the depth", plain(16, Words({1, 255}))},
      {"segmented palette table does not have the size", segmented(Words({0, 3, 1, 2, 3}))},
      {"runs past the end", segmented(Words({0, 1, 1000}))},
      {"segment is out of place", segmented(Words({1, 2, 1000}))},
      {"segment is out of place", segmented(Words({2, 1, 0, 0}))},  // It copies itself
  });
}

TEST_F(RejectedFiles, HaveABrokenRleHeader)
{
  // The byte 0xfd repeats the next one 4 times, once for each pixel. Both segments are thus sound,
  // and just their number or place is at fault.
  const std::string twoSegments = RleFrame({"\xfd\1", "\xfd\1"});
  // The header holds the number of segments at 0 and their offsets from 4 on. So 62 bytes cut it
  // short, 16 exceeds the 15 offsets that fit, 66 moves the first segment away from 64, and 200
  // puts the second behind the frame.
  ExpectRejected({
      {"runs past the end", Rle(RleFrame().substr(0, 62))},
      {"does not start with an RLE header", Rle(Patch(RleFrame(), "", 0, Bytes({16})))},
      {"does not start with an RLE header", Rle(Patch(RleFrame(), "", 4, Bytes({66})))},
      {"lies outside its frame", Rle(Patch(twoSegments, "", 8, Bytes({200})))},
      {"a segment for each byte", Rle(twoSegments)},
  });
}

TEST_F(RejectedFiles, HaveABrokenJpegHeader)
{
  const std::string frame = JpegFrame();
  const std::string frameHeader = frame.substr(frame.find("\xff\xc3"), 13);
  // The offset counts from the first byte of the marker: in the frame header, 4 is the precision
  // and 8 the low byte of the width.
  const auto patched = [&](const char* marker, size_t offset, uint8_t value)
  { return Jpeg(Patch(frame, marker, offset, Bytes({value}))); };
  const auto preceded = [&](const std::string& bytes)
  { return Jpeg(Replace(frame, frameHeader, bytes + frameHeader)); };
  const auto colour = [&](const std::string& components) -> std::string
  {
    // The length 17 is 8 fixed bytes and 3 for each component, so the caller must pass exactly 9
    // bytes.
    const std::string header = BigWords({0xffc3, 17}) + Bytes({8, 0, 2, 0, 2, 3}) + components;
    return Jpeg(Replace(frame, frameHeader, header));
  };

  // In the Huffman table, offset 21 is the first category, behind the 16 counts, and 17 is one too
  // high. In the scan header, 5 is the first identifier, and 2 names a component that the frame
  // lacks. A precision of 17 is beyond the coding process, while 9 is beyond the 8 bits allocated.
  ExpectRejected({
      {"is not a JPEG stream", Jpeg(Jpeg2000Frame())},
      {"is cut short", Jpeg(DropLast(frame, 2))},
      {"impossible length", patched("\xff\xc4", 2, 1)},
      {"stray bytes", preceded("??")},
      {"foreign to its coding process", patched("\xff\xc3", 1, 0xcb)},
      {"foreign to its coding process", Instance(JPEG_LS).SetFragments({frame})},
      {"two frame headers", preceded(frameHeader)},
      {"scan before its frame header", Jpeg(Replace(frame, frameHeader, ""))},
      {"lacks a scan", patched("\xff\xda", 5, 2)},
      {"holds a component twice", Jpeg(Patch(frame, "\xff\xda", 4, Bytes({2, 1, 0, 1})))},
      {"precision that its coding process forbids", patched("\xff\xc3", 4, 17)},
      {"impossible category", patched("\xff\xc4", 21, 17)},
      {"subsampled components", colour(Bytes({1, 0x21, 0, 2, 0x11, 0, 3, 0x11, 0}))},
      {"the same identifier", colour(Bytes({1, 0x11, 0, 1, 0x11, 0, 3, 0x11, 0}))},
      {"unknown JFIF version", Patch(ReadSample("SC_rgb_jpeg_dcmtk.dcm"), "JFIF", 5, "\2")},
      {"unknown colour transform", preceded(BigWords({0xffee, 14}) + "Adobe......\7")},
      {"size that Rows and Columns say", patched("\xff\xc3", 8, 3)},
      {"more bits than Bits Allocated", patched("\xff\xc3", 4, 9)},
      {"as many components", Instance(JPEG_LOSSLESS).SetColour("RGB").SetFragments({frame})},
  });
}

TEST_F(RejectedFiles, HaveABrokenJpeg2000Header)
{
  const std::string frame = Jpeg2000Frame();
  // The length of a box counts its own 4 bytes, the type's 4 and the content, here 12. Hence 4 is
  // impossible below, and 8 is a box without content.
  const std::string signatureBox = BigWords({0, 12}) + "jP  \r\n\x87\n";
  const auto patched = [&](const char* marker, size_t offset, uint8_t value)
  { return Jpeg2000(Patch(frame, marker, offset, Bytes({value}))); };

  // Offset 25 is the low byte of the tile width: 0 is impossible, and 1 needs more tiles than the
  // single one in the stream. Offset 40 holds the depth less one, so 8 means 9 bits. In the tile
  // header, 5 belongs to the index, 9 to the length and 11 is the number of parts, of which a
  // second never comes.
  ExpectRejected({
      {"is not a JPEG 2000 stream", Jpeg2000(JpegFrame())},
      {"size that Rows and Columns say", Jpeg2000(Jpeg2000Frame(3))},
      {"impossible geometry", patched("\xff\x51", 25, 0)},
      {"lacks a tile", patched("\xff\x51", 25, 1)},
      {"more bits than Bits Allocated", patched("\xff\x51", 40, 8)},
      {"subsampled components", patched("\xff\x51", 41, 2)},
      {"too many resolutions", patched("\xff\x52", 9, 33)},
      {"too short for its precincts and layers", patched("\xff\x52", 6, 0xff)},
      {"stray marker or an extension", patched("\xff\x5c", 1, 0x78)},
      {"cut short or out of place", patched("\xff\x90", 5, 1)},
      {"cut short or out of place", patched("\xff\x90", 9, 99)},
      {"lacks a tile", patched("\xff\x90", 11, 2)},
      {"lacks a tile or its end", patched("\xff\xd9", 1, 0)},
      {"box has an impossible length", Jpeg2000(signatureBox + BigWords({0, 4}) + "ftyp" + frame)},
      {"palette of their own", Jpeg2000(signatureBox + BigWords({0, 8}) + "pclr" + frame)},
  });
}

TEST_F(RejectedFiles, ExpandBeyondReason)
{
  constexpr uint16_t SIDE = 30000;
  const auto huge = [&](const char* syntax, const std::string& frame)
  { return Instance(syntax).SetSize(SIDE, SIDE).SetFragments({frame}); };
  constexpr uint16_t SMALL_SIDE = 1000;
  std::string items = Item("");
  // An empty item takes 8 bytes, so 21 doublings reach 16 MiB, which is 2097152 items.
  while (items.size() < (16 << 20))
  {
    items += items;
  }

  // One frame of 30000 by 30000 has 900 million pixels, and a thousand of 1000 by 1000 have 10^9,
  // each from a short stream.
  ExpectRejected({
      {"too short for Rows and Columns", huge(RLE, RleFrame())},
      {"pixel data expands beyond reason", huge(JPEG_2000, Jpeg2000Frame(SIDE))},
      {"pixel data expands beyond reason",
       huge(JPEG_LOSSLESS, Patch(JpegFrame(), "\xff\xc3", 5, BigWords({SIDE, SIDE})))},
      {"pixel data expands beyond reason",
       Instance(JPEG_2000)
           .SetSize(SMALL_SIDE, SMALL_SIDE)
           .Set(NUMBER_OF_FRAMES, "IS", "1000")
           .SetFragments(Texts(1000, Jpeg2000Frame(SMALL_SIDE)))},
      {"deflated dataset expands beyond reason",
       Instance(DEFLATED).Set(PRIVATE_TAG, "OB", std::string(40 << 20, '\0'))},
      {"elements and items beyond reason", Instance().Set(REFERENCED_IMAGES, "SQ", items)},
  });
}
}  // namespace Tessark::Testing
