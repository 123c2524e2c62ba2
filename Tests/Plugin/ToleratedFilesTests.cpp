/*
 * Gives the plugin files that bend or break the rules of DICOM and checks that their pixels, and
 * in some tests all their elements, still come through. Many tests fill a table with variations of
 * a valid instance, which a shared helper decodes both directly and after transcoding, so that the
 * two paths must agree. Tests that need real compressed streams let the plugin produce them first
 * and then edit the resulting bytes. Where the sign of the samples is in doubt, whole data sets
 * are compared, because the chosen sign changes attributes too.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
struct Quirk
{
  const char* name;
  std::string file;
  // The default is what an unmodified instance of 2 x 2 grey pixels decodes to, so a row names its
  // pixels only where the quirk changes them.
  std::string pixels = Bytes({1, 2, 3, 4});
};

class ToleratedFiles : public PluginTest
{
protected:
  // The pixels must also come through transcoding, into a syntax that none of the files has.
  void ExpectTolerated(const std::vector<Quirk>& quirks)
  {
    for (const auto& [name, file, pixels] : quirks)
    {
      SCOPED_TRACE(name);
      EXPECT_EQ(DecodePixels(file), pixels);
      EXPECT_EQ(DecodePixels(Transcode(file, {"1.2.840.10008.1.2.4.57"})), pixels);
      // What a quirk writes to the log is not part of the expectation; dropping it here keeps it
      // from mixing with the records of the next row.
      host_->ClearLog();
    }
  }
};

std::string Uint32(size_t value)
{
  // The low word comes first, as in a little-endian file: 0x00012345 becomes the words 0x2345 and
  // 0x0001.
  return Words({static_cast<uint16_t>(value), static_cast<uint16_t>(value >> 16)});
}

// Those of the pixel data of a file that the plugin wrote, after the offset table.
Texts ReadFragments(const std::string& file)
{
  // The file must hold pixel data in OB with an undefined length, because the position found here
  // is where the walk over the items starts.
  const std::string start = Header(PIXEL_DATA, "OB", UNDEFINED);
  const std::string itemTag = Header(ITEM, "", 0).substr(0, 4);
  Texts fragments;
  // The walk stops at the first tag that is not an item, which in a well-formed file is the
  // sequence delimiter.
  for (size_t at = file.find(start) + start.size(); file.compare(at, 4, itemTag) == 0;)
  {
    const std::string length = file.substr(at + 4, 4);
    // The casts to uint8_t matter for bytes from 0x80 up, which would be negative where char is
    // signed and would then spoil the higher bits. The bytes 10 02 00 00 (hexadecimal) give 0x210,
    // or 528.
    const size_t size = static_cast<uint8_t>(length[0]) | static_cast<uint8_t>(length[1]) << 8 |
                        static_cast<uint8_t>(length[2]) << 16 |
                        static_cast<uint8_t>(length[3]) << 24;
    fragments.push_back(file.substr(at + 8, size));
    at += 8 + size;
  }
  // The first item is the offset table, present even when it is empty. Erasing it needs at least
  // one item in the list.
  fragments.erase(fragments.begin());
  return fragments;
}

// These 132 bytes precede the meta information, so cutting as many from a whole file leaves one
// that starts directly with group 0002.
const std::string PREAMBLE = std::string(128, '\0') + "DICM";
const std::string NAME = Element(PATIENT_NAME, "PN", "Anna");
const std::string IMPLICIT_NAME = Element(PATIENT_NAME, "", "Anna");
}  // namespace

TEST_F(ToleratedFiles, HaveUnusualMetaInformation)
{
  const std::string dataSet = Instance().GetDataSet();
  // The rows remove or contradict what a reader relies on to find the encoding, so it has to be
  // judged from the data set itself. In the row with a wrong group length, the value starts 4
  // bytes after the letters UL, behind the 16-bit length, and is overwritten with 2.
  ExpectTolerated({
      {"none, explicit", dataSet},
      {"none, implicit", Instance(IMPLICIT).GetDataSet()},
      {"none, big-endian", Instance(EXPLICIT_BIG).GetDataSet()},
      {"a preamble alone", PREAMBLE + dataSet},
      {"no preamble", std::string(Instance()).substr(PREAMBLE.size())},
      {"no group length", PREAMBLE + Element(TRANSFER_SYNTAX_UID, "UI", EXPLICIT) + dataSet},
      {"a wrong group length", Patch(Instance(), "UL", 4, Words({2}))},
      {"an empty transfer syntax", FileStart("") + dataSet},
      {"explicit declared as implicit", FileStart(IMPLICIT) + dataSet},
      {"implicit declared as explicit", FileStart(EXPLICIT) + Instance(IMPLICIT).GetDataSet()},
      {"deflated", Instance(DEFLATED)},
  });

  // The transcoder first reads the meta information with a reader that insists on its VRs.
  EXPECT_EQ(DecodePixels(PREAMBLE + Element(TRANSFER_SYNTAX_UID, "", EXPLICIT) + dataSet),
            Bytes({1, 2, 3, 4}));
}

TEST_F(ToleratedFiles, HaveAnUnusualStructureButLoseNoElement)
{
  const std::string openSequence = Header(PRIVATE_TAG, "SQ", UNDEFINED);
  const std::string openItem = Header(ITEM, "", UNDEFINED);
  const std::string itemEnd = Header(ITEM_END, "", 0);
  const std::string sequenceEnd = Header(SEQUENCE_END, "", 0);
  // Put places raw bytes where the tag would stand, without adding a header, unlike Set. This is
  // how malformed elements get into an instance, and how a name can land at the place of the icon,
  // out of order.
  const auto holding = [](const std::string& bytes) { return Instance().Put(PRIVATE_TAG, bytes); };
  const Instance named = holding(NAME);
  const Instance nested = holding(Sequence(PRIVATE_TAG, "SQ", NAME));

  // Each file is paired with a regular instance that means the same. A VR put in place of UN keeps
  // the long header with a 32-bit length, while blanks in place of LO keep the short one, so both
  // forms must be recognized. The stated length 13 stands once before 10 bytes and once before 13,
  // and neither reading may swallow the element that follows.
  const struct
  {
    const char* name;
    std::string file;
    Instance meaning;
  } cases[] = {
      {"an element without a VR among explicit ones", holding(IMPLICIT_NAME), named},
      {"elements out of order", Instance().Put(ICON, NAME), named},
      {"an element repeated", holding(NAME + NAME), named},
      {"trailing zeros", std::string(named) + std::string(101, '\0'), named},
      {"trailing stray bytes", std::string(named) + "\r\n", named},
      {"delimiters with a length",
       holding(openSequence + openItem + NAME + Header(ITEM_END, "", 4) +
               Header(SEQUENCE_END, "", UNDEFINED)),
       nested},
      {"a missing item delimiter", holding(openSequence + openItem + NAME + sequenceEnd), nested},
      {"delimiters within defined lengths",
       holding(Element(PRIVATE_TAG, "SQ", Item(NAME + itemEnd) + sequenceEnd)), nested},
      {"a surplus item delimiter", holding(Sequence(PRIVATE_TAG, "SQ", NAME) + itemEnd), nested},
      {"a VR yet to be defined", holding(Replace(Element(PRIVATE_TAG, "UN", "12"), "UN", "ZZ")),
       Instance().Set(PRIVATE_TAG, "UN", "12")},
      {"a VR that is no name", Instance().Set(PRIVATE_TAG, "??", "12"),
       Instance().Set(PRIVATE_TAG, "UN", "12")},
      {"implicit items under UN", holding(Sequence(PRIVATE_TAG, "UN", IMPLICIT_NAME)), nested},
      {"explicit items under UN", holding(Sequence(PRIVATE_TAG, "UN", NAME)), nested},
      {"a byte-swapped private sequence",
       holding(Element(PRIVATE_TAG, "SQ",
                       BigHeader(ITEM, "", 10) + BigHeader(ROWS, "US", 2) + BigWords({7}))),
       holding(Sequence(PRIVATE_TAG, "SQ", Element(ROWS, "US", Words({7}))))},
      {"a delimiter outside any sequence", holding(NAME + itemEnd), named},
      {"a VR of a later standard", holding(Replace(Element(PRIVATE_TAG, "UN", "12"), "UN", "XY")),
       Instance().Set(PRIVATE_TAG, "UN", "12")},
      {"blanks for a VR", holding(Replace(Element(PRIVATE_TAG, "LO", "12"), "LO", "  ")),
       Instance().Set(PRIVATE_TAG, "UN", "12")},
      {"the length 13 for 10 bytes",
       Instance(IMPLICIT).Put(PATIENT_NAME, Header(PATIENT_NAME, "", 13) + "Doe^Joanna"),
       Instance().Set(PATIENT_NAME, "PN", "Doe^Joanna")},
      {"the length 13 for 13 bytes",
       Instance(IMPLICIT).Put(PATIENT_NAME, Header(PATIENT_NAME, "", 13) + "Doe^Josephine"),
       Instance().Set(PATIENT_NAME, "PN", "Doe^Josephine")},
      {"the length 6 for a private UL", holding(Header(PRIVATE_TAG, "UL", 6) + "1234"),
       Instance().Set(PRIVATE_TAG, "UL", "1234")},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DecodePixels(row.file), Bytes({1, 2, 3, 4}));
    // Going through RLE and back forces the file to be written anew twice, and ends in the native
    // explicit syntax in which the expected data set is encoded.
    EXPECT_EQ(GetDataSet(Transcode(Transcode(row.file, {RLE}), {EXPLICIT})),
              row.meaning.GetDataSet());
  }
}

TEST_F(ToleratedFiles, StoreTheirPixelsInAnUnusualWay)
{
  const std::string jpeg = JpegFrame();
  // The sample JPEG 2000 frame is blank: each of its four pixels has the middle value 128.
  const std::string grey(4, '\x80');
  // The file holds the bytes 01 to 08 in big-endian order, so the first sample is 0x0102, which a
  // little-endian result stores as 02 01.
  const std::string words = Words({0x0102, 0x0304, 0x0506, 0x0708});

  // In the row with packets past the plane, the control byte 3 announces four literal bytes, which
  // already fill the 2 x 2 plane. The 64 bytes after them read as a header of one segment at
  // offset 64, yet they must not count as another frame. Dropping the last 8 bytes elsewhere
  // removes just the sequence delimiter. For the tile, offset 9 after its marker is the low byte
  // of its length, and a length of 0 means that the tile runs to the end of the stream.
  ExpectTolerated({
      {"only the size and Bits Allocated", Instance()
                                               .Remove(SAMPLES_PER_PIXEL)
                                               .Remove(PHOTOMETRIC)
                                               .Remove(BITS_STORED)
                                               .Remove(HIGH_BIT)
                                               .Remove(PIXEL_REPRESENTATION)},
      {"0 frames", Instance().Set(NUMBER_OF_FRAMES, "IS", "0")},
      {"a planar configuration for grey", Instance().Set(PLANAR_CONFIGURATION, 7)},
      {"padding", Instance().SetPixels(Bytes({1, 2, 3, 4, 9, 9}))},
      {"bytes in big-endian words", Instance(EXPLICIT_BIG).SetPixels(Bytes({2, 1, 4, 3}), "OW")},
      {"big-endian pixels in GE's little-endian syntax",
       FileStart("1.2.840.113619.5.2") +
           Instance(IMPLICIT).SetBits(16, 16).SetPixels("\1\2\3\4\5\6\7\10").GetDataSet(),
       words},
      {"native under a compressed syntax", Instance(JPEG_2000)},
      {"fragments of a defined length", Instance(RLE).SetPixels(Item("") + Item(RleFrame()))},
      {"fragments without their delimiter", DropLast(Instance(RLE).SetFragments({RleFrame()}), 8)},
      {"an RLE frame, then a fragment that is no frame",
       Instance(RLE).SetFragments({RleFrame(), Bytes({0, 0})})},
      {"packets past the plane that spell an RLE header",
       Instance(RLE).SetFragments({RleFrame(
           {Bytes({3, 1, 2, 3, 4, 1, 0, 0, 0, 0x40, 0, 0, 0}) + std::string(56, '\0')})})},
      {"a wrong offset table",
       Replace(Instance(RLE).SetFragments({RleFrame()}), Item(""), Item("junk"))},
      {"a frame in several fragments",
       Instance(JPEG_LOSSLESS).SetFragments({jpeg.substr(0, 10), "", jpeg.substr(10)})},
      {"fill bytes before a marker, and junk after the end",
       Instance(JPEG_LOSSLESS).SetFragments({Replace(jpeg, "\xff\xda", "\xff\xff\xda") + "junk"})},
      {"a stream narrower than Bits Allocated",
       Instance(JPEG_LOSSLESS).SetBits(16, 16).SetFragments({jpeg}), Words({1, 2, 3, 4})},
      {"a tile of unstated length",
       Instance(JPEG_2000).SetFragments({Patch(Jpeg2000Frame(), "\xff\x90", 9, Bytes({0}))}), grey},
      {"JP2 boxes", Instance(JPEG_2000).SetFragments({Jp2Boxes() + Jpeg2000Frame()}), grey},
  });
}

TEST_F(ToleratedFiles, SpreadOneRleFrameOverSeveralFragments)
{
  // 16 x 16 RGB pixels, each plane in two literals of 128 bytes. The blue one begins with bytes
  // that would make a header, so that the fragment holding them looks like a further frame.
  std::string red, green, blue = Bytes({7, 1, 0, 0, 0, 64}), pixels;
  blue.resize(256, '\0');
  for (int i = 0; i < 256; i++)
  {
    red += static_cast<char>(i);
    green += static_cast<char>(255 - i / 2);
    // The first 64 bytes keep the imitation of a header; the ramp is added only from there on.
    blue[i] = static_cast<char>(blue[i] + (i >= 64 ? i : 0));
    // The expected pixels are interleaved by colour, whereas the RLE frame stores one plane after
    // another.
    pixels += {red[i], green[i], blue[i]};
  }
  // A control byte of 127 announces 128 literal bytes, so a segment takes 2 x (1 + 128) = 258
  // bytes.
  const auto segment = [](const std::string& plane)
  { return Bytes({127}) + plane.substr(0, 128) + Bytes({127}) + plane.substr(128); };
  const std::string frame = RleFrame({segment(red), segment(green), segment(blue)});
  // Skips the header of 64 bytes, the red and green segments, then the control byte and the 7 that
  // open the blue one. At this offset, 582, the bytes 1 0 0 0 64 begin to read like a header.
  const size_t inBlue = 64 + 2 * 258 + 2;
  const auto image = [&](const Texts& fragments)
  { return Instance(RLE).SetSize(16, 16).SetColour("RGB").SetFragments(fragments); };

  // In the first row the green segment starts at 64 + 258 = 322, beyond the 200 bytes of the first
  // fragment. In the second, even the list of offsets is split, and the last fragment starts
  // exactly at the imitated header.
  ExpectTolerated({
      {"the header pointing past the first fragment",
       image({frame.substr(0, 200), frame.substr(200)}), pixels},
      {"the header itself cut, and the last segment running on",
       image({frame.substr(0, 32), frame.substr(32, inBlue - 32), "", frame.substr(inBlue)})
           .Set(NUMBER_OF_FRAMES, "IS", "1"),
       pixels},
  });
}

TEST_F(ToleratedFiles, BeginTheirFramesWithAnEmptyFragment)
{
  constexpr uint32_t FRAMES = 10, FRAME_SIZE = 32 * 32;
  std::string pixels;
  for (uint32_t i = 0; i < FRAMES * FRAME_SIZE; i++)
  {
    // Each frame is 20 brighter than the one before, so a mix-up of frames shows. Row 2, column 3
    // of frame 1 gets 20 + 9 + 2 = 31; sums above 255 wrap around.
    pixels += static_cast<char>(i / FRAME_SIZE * 20 + i % 32 * 3 + i / 32 % 32);
  }
  const Instance source = Gradient().Set(NUMBER_OF_FRAMES, "IS", "10").SetPixels(pixels);

  for (const char* syntax : {JPEG_2000, JPEG_LOSSLESS})
  {
    Texts fragments = ReadFragments(Transcode(source, {syntax}));
    // The offsets below assume one fragment per frame, so the test cannot go on with any other
    // number.
    ASSERT_EQ(fragments.size(), FRAMES);
    fragments.insert(fragments.begin(), "");

    // Offsets that pass the empty fragment, and that take it for the start of the first frame.
    std::string passing;
    // Offsets count from the first item after the table. The empty fragment occupies just its
    // 8-byte header, so the first real frame starts at 8; if that frame had 100 bytes, the next
    // would start at 8 + 8 + 100 = 116.
    size_t offset = 8;
    for (size_t i = 1; i < fragments.size(); i++)
    {
      passing += Uint32(offset);
      offset += 8 + fragments[i].size();
    }
    // Only the first entry changes, to the position of the empty fragment; the later frames keep
    // their offsets.
    const std::string counting = Uint32(0) + passing.substr(4);

    const std::string file =
        Instance(syntax).SetSize(32, 32).Set(NUMBER_OF_FRAMES, "IS", "10").SetFragments(fragments);
    for (const auto& [name, table] :
         {std::pair("empty", std::string()), std::pair("counting it", counting),
          std::pair("passing it", passing)})
    {
      SCOPED_TRACE(std::string(syntax) + ", an offset table " + name);
      const std::string tabled = Replace(file, Item(""), Item(table));
      const std::string transcoded = Transcode(tabled, {EXPLICIT});
      for (uint32_t frame = 0; frame < FRAMES; frame++)
      {
        const std::string expected = pixels.substr(frame * FRAME_SIZE, FRAME_SIZE);
        EXPECT_EQ(DecodePixels(tabled, frame), expected);
        EXPECT_EQ(DecodePixels(transcoded, frame), expected);
      }
    }
  }
}

TEST_F(ToleratedFiles, HoldBigEndianWordsInOb)
{
  // Readers swap them as they would in OW. The image is large enough for every encoder.
  std::string big, little;
  for (uint16_t i = 0; i < 256; i++)
  {
    // The two bytes of a sample mostly differ, so a missing swap is noticed: 2 gives 0x0206,
    // stored as 02 06 here and as 06 02 in the other string. The cast wraps the last two products,
    // which exceed 16 bits.
    big += BigWords({static_cast<uint16_t>(i * 0x0103)});
    little += Words({static_cast<uint16_t>(i * 0x0103)});
  }
  const std::string file =
      Instance(EXPLICIT_BIG).SetSize(16, 16).SetBits(16, 16).SetPixels(big, "OB");
  EXPECT_EQ(DecodePixels(file), little);
  for (const char* target : {IMPLICIT, EXPLICIT, RLE, JPEG_LOSSLESS, JPEG_LS, JPEG_2000})
  {
    SCOPED_TRACE(target);
    EXPECT_EQ(DecodePixels(Transcode(file, {target})), little);
  }

  // Big-endian samples of 32 bits stay refused, whatever their VR.
  const std::string wide =
      Instance(EXPLICIT_BIG).SetBits(32, 32).SetPixels(std::string(16, '\1'), "OB");
  EXPECT_THAT(FailToTranscode(wide, {EXPLICIT}),
              testing::Contains(testing::HasSubstr("Readers differ on the order of the words")));
}

TEST_F(ToleratedFiles, DisagreeOnTheSignAndAreReadAsSigned)
{
  // Samples of 12 bits: 0x000, 0x010, ..., 0xff0, whose upper half is negative when signed.
  std::string raw, extended;
  for (uint16_t i = 0; i < 256; i++)
  {
    raw += Words({static_cast<uint16_t>(i * 16)});
    // Copies bit 11 into the four bits above it: 128 gives 0x0800, which becomes 0xf800, or -2048
    // as a signed word.
    extended += Words({static_cast<uint16_t>(i < 128 ? i * 16 : i * 16 + 0xf000)});
  }
  const auto image = [](uint16_t sign, const std::string& pixels)
  {
    return Instance()
        .SetSize(16, 16)
        .SetBits(16, 12)
        .Set(PIXEL_REPRESENTATION, sign)
        .SetPixels(pixels, "OW");
  };
  // Changes the attribute alone. The compressed stream keeps the sign it was encoded with, which
  // creates the disagreement.
  const auto signedAs = [](const std::string& file, uint16_t from, uint16_t to)
  {
    return Replace(file, Element(PIXEL_REPRESENTATION, "US", Words({from})),
                   Element(PIXEL_REPRESENTATION, "US", Words({to})));
  };

  const struct
  {
    const char* name;
    std::string file;
  } cases[] = {
      {"signed stream, unsigned attributes",
       signedAs(Transcode(image(1, extended), {JPEG_2000}), 1, 0)},
      {"unsigned stream, signed attributes", signedAs(Transcode(image(0, raw), {JPEG_2000}), 0, 1)},
  };
  for (const auto& [name, file] : cases)
  {
    SCOPED_TRACE(name);
    const Picture picture = host_->Decode(file).picture.value();
    // One signed side is enough for the samples to be read as signed, whichever side it is, so
    // both files must give the same picture.
    EXPECT_EQ(picture.format, TessarkPluginPixelFormat_SignedGrayscale16);
    EXPECT_EQ(picture.pixels, extended);
    EXPECT_EQ(GetDataSet(Transcode(file, {EXPLICIT})), image(1, extended).GetDataSet());
    EXPECT_EQ(FailToTranscode(file, {JPEG_EXTENDED}),
              Texts({"INFO GDCM cannot transcode this instance to 1.2.840.10008.1.2.4.51: Lossy "
                     "JPEG has no signed samples",
                     "INFO Cannot transcode image using GDCM: Not implemented yet"}));
  }
}

TEST_F(ToleratedFiles, GiveTheSignOfTheirSamplesToTheValuesThatFollowIt)
{
  constexpr uint32_t PIXEL_PADDING_VALUE = 0x00280120;
  std::string pixels;
  for (uint16_t i = 0; i < 256; i++)
  {
    // The second half holds -2048, the lowest signed value of 12 bits, which is also the padding
    // value declared below.
    pixels += Words({static_cast<uint16_t>(i < 128 ? i * 16 : 0xf800)});
  }
  const auto image = [&](const char* paddingVr)
  {
    return Instance()
        .SetSize(16, 16)
        .SetBits(16, 12)
        .Set(PIXEL_REPRESENTATION, 1)
        .Set(PIXEL_PADDING_VALUE, paddingVr, Words({0xf800}))
        .SetPixels(pixels, "OW");
  };

  // A signed stream, whose attributes say unsigned, and so give the padding value as US.
  std::string file = Transcode(image("SS"), {JPEG_2000});
  file = Replace(file, Element(PIXEL_REPRESENTATION, "US", Words({1})),
                 Element(PIXEL_REPRESENTATION, "US", Words({0})));
  // The stored word stays the same and only its VR changes: 0xf800 reads as 63488 under US and as
  // -2048 under SS. The transcoder must restore the VR along with the sign.
  file = Replace(file, Element(PIXEL_PADDING_VALUE, "SS", Words({0xf800})),
                 Element(PIXEL_PADDING_VALUE, "US", Words({0xf800})));

  EXPECT_EQ(GetDataSet(Transcode(file, {EXPLICIT})), image("SS").GetDataSet());
}

TEST_F(ToleratedFiles, MayBeBlankAndSoCompressVeryWell)
{
  const std::string file =
      Instance(JPEG_2000).SetSize(1024, 1024).SetFragments({Jpeg2000Frame(1024)});
  // A short stream grows into 1048576 pixels, which a guard against excessive expansion must let
  // pass. Comparing inside EXPECT_TRUE keeps a failure from printing them all.
  EXPECT_TRUE(DecodePixels(file) == std::string(1024 * 1024, '\x80'));
}

TEST_F(ToleratedFiles, HaveAnUnusualPalette)
{
  // Repeats each level for red, green and blue, since the rows give all three channels the same
  // table.
  const auto grey = [](const std::string& levels)
  {
    std::string pixels;
    for (const char level : levels)
    {
      pixels.append(3, level);
    }
    return pixels;
  };

  // One entry of 0x1000, a line of two up to 0x3000, one entry of 0x7000, then that line again.
  const std::string segments = Words({0, 1, 0x1000, 1, 2, 0x3000, 0, 1, 0x7000, 2, 1, 6, 0});
  // The segments expand to 0x1000, 0x2000, 0x3000, 0x7000, 0x5000, 0x3000. The last segment
  // repeats the one at byte offset 6, but its line now starts from 0x7000. The pixels 1 to 4 pick
  // the entries 1 to 4, and the high bytes remain. In the last row the table maps 1, 2 and 3, so
  // the pixel 4 takes the last entry, c.
  ExpectTolerated({
      {"segmented", Instance().SetPalette(Words({6, 0, 16}), RED_SEGMENTS, segments),
       grey(Bytes({0x20, 0x30, 0x70, 0x50}))},
      {"entries of 8 bits, one to a word",
       Instance().SetPalette(Words({4, 1, 8}), RED_TABLE, Words({10, 20, 30, 40})),
       grey(Bytes({10, 20, 30, 40}))},
      {"an odd number of entries", Instance().SetPalette(Words({3, 1, 8}), RED_TABLE, "abc"),
       grey("abcc")},
  });
}

TEST_F(ToleratedFiles, AreBrokenOnlyInWhatThePixelsDoNotDependOn)
{
  // The main pixels stay intact in each row. The icon claims 64 x 64 pixels but brings only four,
  // and the overlay has 2 bytes where 512 x 512 bits would need 32768.
  ExpectTolerated({
      {"an icon too short for its size",
       Instance().Set(ICON, "SQ", Item(Instance().SetSize(64, 64).GetDataSet()))},
      {"an icon that is no sequence", Instance().Set(ICON, "OB", "junk")},
      {"an overlay too short for its size",
       Instance().Set(0x60000010, 512).Set(0x60000011, 512).Set(0x60003000, "OW", "12")},
      {"a spacing that is no pair of numbers", Instance().Set(0x00280030, "DS", "0\\x\\\\")},
      {"an orientation of zeros", Instance().Set(0x00200037, "DS", "0\\0\\0\\0\\0\\0")},
      {"a rescale slope of the wrong VR", Instance().Set(0x00281053, 0)},
      {"a palette that a grey image does not use", Instance().Set(RED_DESCRIPTOR, 1)},
  });
}
}  // namespace Tessark::Testing
