/*
 * Checks what happens to the elements around the pixels when the plugin transcodes a file. Tables
 * pair a source either with the data set expected in the target syntax or with the reason for
 * which the plugin must refuse. The helpers write elements, items and sequences in the byte order
 * and VR style of a given syntax, so that one expectation serves several targets and can be
 * compared byte for byte. Values of the VR "US or SS" recur throughout, because their reading
 * depends on the sign of the samples they accompany.
 */
#include "Tests/Plugin/PluginTest.h"

namespace Tessark::Testing
{
namespace
{
using TranscodedAttributes = PluginTest;

constexpr uint32_t PRIVATE_CREATOR = 0x00090010;
constexpr uint32_t SMALLEST_PIXEL = 0x00280106;  // US or SS
constexpr uint32_t CONTOUR_DATA = 0x30060050;    // DS

// A private sequence of one item, which is big-endian in a little-endian file.
std::string WithSwappedItem(const std::string& sequenceHeader, const std::string& content)
{
  // The caller supplies the sequence header, and with it the byte order of that header alone. A
  // little-endian one gives the mixed encoding; a big-endian one gives a sequence that suits a
  // big-endian file.
  return sequenceHeader + BigHeader(ITEM, "", UNDEFINED) + content + BigHeader(ITEM_END, "", 0) +
         BigHeader(SEQUENCE_END, "", 0);
}

Instance WithOverlayInPixels(const char* syntax)
{
  // Samples use the bits 0 to 11, and the overlay is declared to sit in bit 15. The words 0x8001
  // and 0x8004 are thus the pixels 1 and 4 with the overlay set, and both parts have to survive.
  return Instance(syntax)
      .SetBits(16, 12)
      .Set(0x60000102, 15)
      .SetPixels(Words({0x8001, 2, 3, 0x8004}), "OW");
}

// The header of an element or an item as the syntax encodes it.
std::string HeaderIn(const std::string& syntax, uint32_t tag, const std::string& vr,
                     uint32_t length)
{
  // Implicit syntax drops the VR from the header, whatever the caller passes, so callers can name
  // it in any case.
  return syntax == EXPLICIT_BIG ? BigHeader(tag, vr, length)
                                : Header(tag, syntax == IMPLICIT ? "" : vr, length);
}

std::string WordIn(const std::string& syntax, uint32_t tag, const std::string& vr, uint16_t word)
{
  return HeaderIn(syntax, tag, vr, 2) + (syntax == EXPLICIT_BIG ? BigWords({word}) : Words({word}));
}

// Of one item; both have an undefined length, as in a transcoded file.
std::string SequenceIn(const std::string& syntax, uint32_t tag, const std::string& content)
{
  return HeaderIn(syntax, tag, "SQ", UNDEFINED) + HeaderIn(syntax, ITEM, "", UNDEFINED) + content +
         HeaderIn(syntax, ITEM_END, "", 0) + HeaderIn(syntax, SEQUENCE_END, "", 0);
}
}  // namespace

TEST_F(TranscodedAttributes, KeepTheirValuesInTheNewEncoding)
{
  const std::string name = Element(PATIENT_NAME, "PN", "Anna");
  const std::string implicitName = Element(PATIENT_NAME, "", "Anna");
  // More than a 16-bit length can state, so a VR with a short header, such as DS, cannot hold it.
  const std::string longText(70000, '1');
  const auto negative = [](const char* syntax)
  { return Instance(syntax).Set(PIXEL_REPRESENTATION, 1); };
  // Covers units of two, four and eight bytes. The same ten characters under UN must come out
  // untouched, since nothing tells how wide their units are.
  const auto numbers = [](const char* syntax, const char* two, const char* four, const char* eight)
  {
    return Instance(syntax)
        .Set(PRIVATE_TAG, "AT", two)
        .Set(PRIVATE_TAG + 1, "OW", two)
        .Set(PRIVATE_TAG + 2, "FL", four)
        .Set(PRIVATE_TAG + 3, "OL", four)
        .Set(PRIVATE_TAG + 4, "FD", eight)
        .Set(PRIVATE_TAG + 5, "OD", eight)
        .Set(PRIVATE_TAG + 6, "OV", eight)
        .Set(PRIVATE_TAG + 7, "UV", eight)
        .Set(PRIVATE_TAG + 8, "UN", "unswapped!");
  };
  // Two pixels of 16 bits, hence four bytes: enough to tell whether samples were swapped in pairs.
  const auto icon = [](const char* syntax)
  { return Instance(syntax).SetSize(1, 2).SetBits(16, 16); };
  // The digits show the swap: "1234" turns into "2143" in units of two bytes and into "4321" in
  // one unit of four. AT counts among the former, as a tag is two 16-bit numbers.
  const Instance littleNumbers = numbers(EXPLICIT, "1234", "1234", "12345678");
  const Instance bigNumbers = numbers(EXPLICIT_BIG, "2143", "4321", "87654321");

  // Where a value cannot keep its form, the result shows what takes its place. The 70000
  // characters of DS move to UN, which has a 32-bit length, and a private element read without a
  // VR becomes UN. The three bytes under FL are padded to four but not swapped, as they make no
  // whole number. A private creator of 65533 bytes is padded to 65534, the largest even length
  // that 16 bits can state, and so still fits LO.
  const struct
  {
    const char* name;
    std::string source;
    Instance result;
  } cases[] = {
      {"numbers of every width, to big-endian", littleNumbers, bigNumbers},
      {"numbers of every width, from big-endian", bigNumbers, littleNumbers},
      {"a private element has no VR to look up",
       Instance(IMPLICIT).Set(PRIVATE_CREATOR, "LO", "ACME").Set(PRIVATE_TAG, "US", "12"),
       Instance().Set(PRIVATE_CREATOR, "LO", "ACME").Set(PRIVATE_TAG, "UN", "12")},
      {"US or SS follows the pixels' sign, in items too",
       negative(IMPLICIT).Put(ICON, Sequence(ICON, "", Element(SMALLEST_PIXEL, "", "\xfe\xff"))),
       negative(EXPLICIT).Put(ICON,
                              Sequence(ICON, "SQ", Element(SMALLEST_PIXEL, "SS", "\xfe\xff")))},
      {"a value too long for the short length of its VR",
       Instance(IMPLICIT).Set(CONTOUR_DATA, "DS", longText),
       Instance().Set(CONTOUR_DATA, "UN", longText)},
      {"a sequence that only the dictionary knows",
       Instance(IMPLICIT).Set(REFERENCED_IMAGES, "SQ", Item(implicitName)),
       Instance().Put(REFERENCED_IMAGES, Sequence(REFERENCED_IMAGES, "SQ", name))},
      {"a private sequence stays recognizable without its VR",
       Instance().Set(PRIVATE_TAG, "SQ", Item(name)),
       Instance(IMPLICIT).Put(PRIVATE_TAG, Sequence(PRIVATE_TAG, "", implicitName))},
      {"a known element of the VR UN, to big-endian", Instance().Set(ROWS, "UN", Words({2})),
       Instance(EXPLICIT_BIG)},
      {"an odd length", Instance().Put(PATIENT_NAME, Header(PATIENT_NAME, "PN", 3) + "Doe"),
       Instance(IMPLICIT).Set(PATIENT_NAME, "PN", "Doe ")},
      {"group lengths and offset tables describe the old layout",
       Instance(RLE)
           .Set(0x00080000, "UL", Words({48, 0}))
           .Set(0x7fe00001, "OV", Words({0, 0, 0, 0}))
           .Set(0x7fe00002, "OV", Words({70, 0, 0, 0}))
           .SetFragments({RleFrame()}),
       Instance()},
      {"a compressed icon",
       Instance(RLE)
           .SetFragments({RleFrame()})
           .Set(ICON, "SQ", Item(Instance().SetFragments({RleFrame()}).GetDataSet())),
       Instance().Put(ICON, Sequence(ICON, "SQ", Instance().GetDataSet()))},
      {"an icon of 16-bit samples in OB, to big-endian",
       Instance().Set(ICON, "SQ", Item(icon(EXPLICIT).SetPixels("\x01\x02\x03\x04").GetDataSet())),
       Instance(EXPLICIT_BIG)
           .Put(ICON, WithSwappedItem(
                          BigHeader(ICON, "SQ", UNDEFINED),
                          icon(EXPLICIT_BIG).SetPixels("\x02\x01\x04\x03", "OW").GetDataSet()))},
      {"an overlay in the unused bits", WithOverlayInPixels(IMPLICIT),
       WithOverlayInPixels(EXPLICIT)},
      {"an overlay in the unused bits, through RLE",
       Transcode(WithOverlayInPixels(IMPLICIT), {RLE}), WithOverlayInPixels(EXPLICIT)},
      {"an empty value", Instance().Set(PATIENT_NAME, "PN", ""),
       Instance(IMPLICIT).Set(PATIENT_NAME, "PN", "")},
      {"a value of part of a word, big-endian in both",
       Instance().Put(PRIVATE_TAG, WithSwappedItem(Header(PRIVATE_TAG, "SQ", UNDEFINED),
                                                   BigHeader(PRIVATE_TAG + 1, "FL", 3) + "abc")),
       Instance(EXPLICIT_BIG)
           .Put(PRIVATE_TAG,
                WithSwappedItem(BigHeader(PRIVATE_TAG, "SQ", UNDEFINED),
                                BigHeader(PRIVATE_TAG + 1, "FL", 4) + std::string("abc\0", 4)))},
      {"a private creator of the VR UN, as long as LO allows",
       Instance(DEFLATED).Set(PRIVATE_CREATOR, "UN", std::string(65533, 'x')),
       Instance().Set(PRIVATE_CREATOR, "LO", std::string(65533, 'x'))},
      {"a private creator of the VR UN, to big-endian",
       Instance().Set(PRIVATE_CREATOR, "UN", std::string(65534, 'x')),
       Instance(EXPLICIT_BIG).Set(PRIVATE_CREATOR, "LO", std::string(65534, 'x'))},
      {"a private creator longer than LO allows, without VR",
       Instance().Set(PRIVATE_CREATOR, "UN", longText),
       Instance(IMPLICIT).Set(PRIVATE_CREATOR, "UN", longText)},
      {"a UID that only the meta information holds",
       FileStart(EXPLICIT) + Element(MEDIA_STORAGE_SOP_INSTANCE_UID, "UI", "1.2.3") +
           Instance().Remove(SOP_INSTANCE_UID).GetDataSet(),
       Instance(IMPLICIT).Remove(SOP_INSTANCE_UID)},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    // The expected instance also names the target, through its own transfer syntax.
    const std::string file = Transcode(row.source, {GetUid(row.result, TRANSFER_SYNTAX_UID)});
    // The whole data set is compared, so elements that describe the old layout, such as group
    // lengths and offset tables, must be gone and nothing may be added.
    EXPECT_EQ(GetDataSet(file), row.result.GetDataSet());
    // The UID must reach the meta information from wherever the source has it, even if its data
    // set lacks one.
    EXPECT_EQ(GetUid(file, MEDIA_STORAGE_SOP_INSTANCE_UID), "1.2.3");
  }
}

TEST_F(TranscodedAttributes, AreNeverAlteredToMakeATargetPossible)
{
  // A point transform makes a lossless JPEG stream lossy, and here its samples go beyond the 12
  // bits that the attributes then claim.
  std::string overshooting =
      Transcode(Instance().SetSize(2, 2).SetBits(16, 16).SetPixels(Words({1, 2, 3, 0x0fff}), "OW"),
                {JPEG_LOSSLESS});
  // In a scan header for one component, the tenth byte from the marker holds the point transform
  // in its low half. With 4, a decoder shifts each sample left by four bits.
  overshooting[overshooting.find("\xff\xda") + 9] = 4;
  // Both attributes are changed together, as 12 stored bits go with a high bit of 11. The stream
  // itself still declares 16.
  overshooting = Replace(overshooting, Element(BITS_STORED, "US", Words({16})),
                         Element(BITS_STORED, "US", Words({12})));
  overshooting = Replace(overshooting, Element(HIGH_BIT, "US", Words({15})),
                         Element(HIGH_BIT, "US", Words({11})));

  std::string nested;
  for (int depth = 0; depth < 1000; depth++)
  {
    // Each turn wraps the previous result in one more item and sequence, which gives a depth of
    // 1000. The headers have no VR, so this fits only an implicit source.
    nested = Element(REFERENCED_IMAGES, "", Item(nested));
  }

  // Each row would lose or change something if the plugin went on. Six bytes are no whole FD, so
  // they cannot be swapped; a palette table under OF would be swapped in fours although its
  // entries are words of two bytes; a number under Patient's Name would be read as text once its
  // VR is gone; a UID of 66 characters exceeds the limit of 64. The second icon would grow to 4096
  // x 4096 x 2 bytes, or 32 MiB, beside an image of four pixels.
  const struct
  {
    // Part of the record that the plugin must write, not just a label for the row; two rows may
    // therefore share it.
    const char* reason;
    std::string source;
    const char* target;
  } cases[] = {
      {"0010,0010 would be misread without its VR", Instance().Set(PATIENT_NAME, 7), IMPLICIT},
      {"0028,0106 would be misread without its VR",
       Instance().Set(SMALLEST_PIXEL, "SS", "\xfe\xff"), IMPLICIT},
      {"0009,1001 does not suit its VR", Instance().Set(PRIVATE_TAG, "FD", "123456"), EXPLICIT_BIG},
      {"0028,1201 would change in the new byte order",
       Instance()
           .SetPalette(Words({2, 0, 16}), RED_TABLE, Words({1, 2}))
           .Set(RED_TABLE, "OF", "abcd"),
       EXPLICIT_BIG},
      {"0010,0010 occurs twice",
       Instance().Set(PATIENT_NAME, "PN", "Anna").Put(ICON, Element(PATIENT_NAME, "PN", "Emma")),
       IMPLICIT},
      {"0002,0016 has no place in a dataset", Instance().Put(ICON, Element(0x00020016, "AE", "AE")),
       IMPLICIT},
      {"something else than items", Instance(IMPLICIT).Set(REFERENCED_IMAGES, "SQ", "not items"),
       EXPLICIT},
      {"nested too deeply", Instance(IMPLICIT).Put(REFERENCED_IMAGES, nested), EXPLICIT},
      {"is not a JPEG stream",
       Instance(JPEG_LOSSLESS)
           .SetFragments({JpegFrame()})
           .Set(ICON, "SQ", Item(Instance().SetFragments({"junk"}).GetDataSet())),
       EXPLICIT},
      {"icons expand beyond reason",
       Instance(JPEG_2000)
           .SetFragments({Jpeg2000Frame(2)})
           .Set(ICON, "SQ",
                Item(Instance(JPEG_2000).SetFragments({Jpeg2000Frame(2)}).GetDataSet()) +
                    Item(Instance(JPEG_2000)
                             .SetSize(4096, 4096)
                             .SetBits(16, 16)
                             .SetFragments({Jpeg2000Frame(4096)})
                             .GetDataSet())),
       EXPLICIT},
      {"overlay in the unused bits of the pixels would be lost", WithOverlayInPixels(EXPLICIT),
       JPEG_LS},
      {"UID is unusable", Instance().Remove(SOP_CLASS_UID), IMPLICIT},
      {"UID is unusable", Instance().Set(SOP_INSTANCE_UID, "UI", std::string(66, '1')), IMPLICIT},
      {"no video codec", Instance(MPEG2).SetFragments({"video"}), EXPLICIT},
      {"order of the words of an icon's samples",
       Instance().Set(
           ICON, "SQ",
           Item(Instance().SetSize(1, 1).SetBits(32, 32).SetPixels("abcd").GetDataSet())),
       EXPLICIT_BIG},
      {"Lossy samples lie too far beyond Bits Stored", overshooting, EXPLICIT},
      {"Lossy samples lie too far beyond Bits Stored", overshooting, JPEG_LS},
  };
  for (const auto& [reason, source, target] : cases)
  {
    SCOPED_TRACE(reason);
    // ElementsAre demands exactly two records in this order: the specific reason, then the general
    // failure. A further record would fail the test as well.
    EXPECT_THAT(
        FailToTranscode(source, {target}),
        testing::ElementsAre(testing::HasSubstr(reason),
                             "INFO Cannot transcode image using GDCM: Not implemented yet"));
  }
}

// GDCM writes a private creator as LO wherever it has no VR or the VR UN, and LO has a 16-bit
// length. Nowhere does it take a longer value.
TEST_F(TranscodedAttributes, ThatGdcmWouldCutOnlyReachTheTargetsThatCarryThem)
{
  const std::string creator(70000, 'x');
  // This length, 65535, fits into 16 bits by itself, but the padding to an even length makes it
  // 65536, which does not.
  const std::string odd(UINT16_MAX, 'x');
  const struct
  {
    const char* name;
    std::string source;
    std::string inImplicit;  // Empty for a source in implicit VR
  } cases[] = {
      {"of the VR UN", Gradient(DEFLATED).Set(PRIVATE_CREATOR, "UN", creator),
       Element(PRIVATE_CREATOR, "", creator)},
      {"of an odd length, which its padding makes too long",
       Gradient(DEFLATED).Put(PRIVATE_CREATOR, Header(PRIVATE_CREATOR, "UN", odd.size()) + odd),
       Element(PRIVATE_CREATOR, "", odd)},
      {"in an item",
       Gradient(DEFLATED).Put(REFERENCED_IMAGES, Sequence(REFERENCED_IMAGES, "SQ",
                                                          Element(PRIVATE_CREATOR, "UN", creator))),
       Sequence(REFERENCED_IMAGES, "", Element(PRIVATE_CREATOR, "", creator))},
      {"in the items of a sequence of the VR UN",
       Gradient(DEFLATED).Put(PRIVATE_TAG,
                              Sequence(PRIVATE_TAG, "UN", Element(PRIVATE_CREATOR, "", creator))),
       Sequence(PRIVATE_TAG, "", Element(PRIVATE_CREATOR, "", creator))},
      {"without VR", Gradient(IMPLICIT).Set(PRIVATE_CREATOR, "LO", creator), ""},
      {"without VR, in an item",
       Gradient(IMPLICIT).Put(REFERENCED_IMAGES, Sequence(REFERENCED_IMAGES, "",
                                                          Element(PRIVATE_CREATOR, "", creator))),
       ""},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    // All these targets state VRs, the compressed ones included, so the creator would need the VR
    // LO in each of them.
    for (const char* target : {EXPLICIT, EXPLICIT_BIG, RLE, JPEG_LS, JPEG_2000, JPEG_BASELINE})
    {
      SCOPED_TRACE(target);
      EXPECT_THAT(FailToTranscode(row.source, {target}),
                  testing::ElementsAre(
                      testing::HasSubstr("0009,0010 is a private creator too long for the VR LO"),
                      "INFO Cannot transcode image using GDCM: Not implemented yet"));
    }
    // For the sources with VRs, implicit syntax is a way out, since it gives every element a
    // 32-bit length.
    if (!row.inImplicit.empty())
    {
      // The searched bytes include the header with its length, so a shortened value could not
      // match even if its beginning were right.
      EXPECT_NE(Transcode(row.source, {IMPLICIT}).find(row.inImplicit), std::string::npos);
    }
  }
}

TEST_F(TranscodedAttributes, FollowTheSignThatTheStreamGivesAtEveryDepth)
{
  // This tag, the padding value and the two mapped values have the VR "US or SS"; the two
  // remaining constants are sequences that carry them into deeper items.
  constexpr uint32_t LARGEST_PIXEL = 0x00280107;
  constexpr uint32_t PADDING_VALUE = 0x00280120;
  constexpr uint32_t REAL_WORLD_VALUES = 0x00409096;
  constexpr uint32_t LAST_VALUE_MAPPED = 0x00409211;
  constexpr uint32_t FIRST_VALUE_MAPPED = 0x00409216;
  constexpr uint32_t SHARED_GROUPS = 0x52009229;

  // 16 x 16 signed samples of 12 bits, and values of the VR "US or SS" beside them: at the top, in
  // an item, in an item of an item, and in an unsigned icon, whose values follow the icon's own
  // sign.
  const auto pixels = [](bool isBig)
  {
    std::string words;
    for (int i = 0; i < 64; i++)
    {
      // Four samples repeated 64 times fill 16 x 16 pixels: 16, -2048, 2047 and -1, which include
      // both ends of the signed range of 12 bits.
      words += isBig ? BigWords({0x0010, 0xf800, 0x07ff, 0xffff})
                     : Words({0x0010, 0xf800, 0x07ff, 0xffff});
    }
    return words;
  };
  // Only the values that follow the image's sign take the VR passed in. The same function can thus
  // build the misleading source with US and the expected result with SS.
  const auto image = [&](const std::string& syntax, const std::string& vr)
  {
    const bool isBig = syntax == EXPLICIT_BIG;
    // The same sequence is used twice below, directly in the data set and inside another sequence,
    // to reach one level and two levels down.
    const std::string mapping = SequenceIn(syntax, REAL_WORLD_VALUES,
                                           WordIn(syntax, LAST_VALUE_MAPPED, vr, 0xf800) +
                                               WordIn(syntax, FIRST_VALUE_MAPPED, vr, 0x0010));
    // The icon's value keeps US whatever the image does: 0xfff0 means 65520 here, and turning it
    // into SS would make it -16.
    const std::string icon = Instance(syntax)
                                 .SetSize(1, 1)
                                 .SetBits(16, 16)
                                 .Put(LARGEST_PIXEL, WordIn(syntax, LARGEST_PIXEL, "US", 0xfff0))
                                 .SetPixels(isBig ? BigWords({0xfff0}) : Words({0xfff0}), "OW")
                                 .GetDataSet();
    return Instance(syntax)
        .SetBits(16, 12)
        .Set(PIXEL_REPRESENTATION, 1)
        .Put(PADDING_VALUE, WordIn(syntax, PADDING_VALUE, vr, 0xf800))
        .Put(REAL_WORLD_VALUES, mapping)
        .Put(ICON, SequenceIn(syntax, ICON, icon))
        .Put(SHARED_GROUPS, SequenceIn(syntax, SHARED_GROUPS, mapping))
        .SetSize(16, 16)
        .SetPixels(pixels(isBig), "OW");
  };

  // A signed stream whose attributes say unsigned, and so give the values as US.
  const std::string file = Replace(Transcode(image(EXPLICIT, "US"), {JPEG_2000}),
                                   Element(PIXEL_REPRESENTATION, "US", Words({1})),
                                   Element(PIXEL_REPRESENTATION, "US", Words({0})));

  // The signed stream prevails over the attribute, which now says unsigned.
  const Picture picture = host_->Decode(file).picture.value();
  EXPECT_EQ(picture.format, TessarkPluginPixelFormat_SignedGrayscale16);
  EXPECT_EQ(picture.pixels, pixels(false));

  for (const char* target : {EXPLICIT, IMPLICIT, EXPLICIT_BIG})
  {
    SCOPED_TRACE(target);
    // In implicit syntax no VR is written, so there the corrected Pixel Representation alone tells
    // a reader how to take the values.
    EXPECT_EQ(GetDataSet(Transcode(file, {target})), image(target, "SS").GetDataSet());
  }
  // The sign must also hold after a detour through RLE, whose streams carry no sign of their own:
  // it can then come only from the attributes written by the first step.
  EXPECT_EQ(GetDataSet(Transcode(Transcode(file, {RLE}), {EXPLICIT})),
            image(EXPLICIT, "SS").GetDataSet());
}

TEST_F(TranscodedAttributes, OfACompressedIconFollowTheSignThatItsOwnStreamGives)
{
  // A signed stream of 8 bits in an unsigned icon of an unsigned image.
  const std::string signedFrame =
      Replace(Jpeg2000Frame(), Bytes({0, 1, 7, 1, 1}), Bytes({0, 1, 0x87, 1, 1}));
  // The image and its icon both say unsigned, and the icon's stream alone disagrees. Only the icon
  // may change, then: its 0xff80 goes from 65408 under US to -128 under SS.
  const std::string file = Instance(JPEG_2000)
                               .SetFragments({Jpeg2000Frame()})
                               .Set(ICON, "SQ",
                                    Item(Instance(JPEG_2000)
                                             .Set(SMALLEST_PIXEL, "US", Words({0xff80}))
                                             .SetFragments({signedFrame})
                                             .GetDataSet()));

  for (const char* target : {EXPLICIT, IMPLICIT, EXPLICIT_BIG})
  {
    SCOPED_TRACE(target);
    // A blank signed stream decodes to 0, as the shift by 128 applies only to unsigned samples.
    // The image around it keeps 128 and its own sign.
    const std::string icon = Instance(target)
                                 .Set(PIXEL_REPRESENTATION, 1)
                                 .Put(SMALLEST_PIXEL, WordIn(target, SMALLEST_PIXEL, "SS", 0xff80))
                                 .SetPixels(Bytes({0, 0, 0, 0}))
                                 .GetDataSet();
    EXPECT_EQ(GetDataSet(Transcode(file, {target})), Instance(target)
                                                         .Put(ICON, SequenceIn(target, ICON, icon))
                                                         .SetPixels(Bytes({128, 128, 128, 128}))
                                                         .GetDataSet());
  }
}

// Bits Allocated tells whether the samples of an icon in OB are words only where the byte order
// changes, and Pixel Representation matters only to a value of the VR "US or SS". Elsewhere they
// may be of any VR.
TEST_F(TranscodedAttributes, OfAnIconAreReadOnlyWhereTheyMatter)
{
  // The value of Bits Allocated comes as raw bytes, already in the byte order of the syntax,
  // together with any VR. It replaces the regular 16 that SetBits has written just before.
  const auto icon = [](const std::string& syntax, const std::string& bitsVr,
                       const std::string& bits, const std::string& pixels,
                       const std::string& pixelsVr)
  {
    return Instance(syntax).Put(ICON, SequenceIn(syntax, ICON,
                                                 Instance(syntax)
                                                     .SetSize(1, 2)
                                                     .SetBits(16, 16)
                                                     .Set(BITS_ALLOCATED, bitsVr, bits)
                                                     .SetPixels(pixels, pixelsVr)
                                                     .GetDataSet()));
  };
  const std::string samples = "\x01\x02\x03\x04";
  // The same two samples after a swap in pairs, as expected wherever the byte order changes.
  const std::string swapped = "\x02\x01\x04\x03";
  const auto signedIcon =
      [](const std::string& syntax, const std::string& sign, const std::string& smallest)
  {
    Instance item(syntax);
    item.Set(PIXEL_REPRESENTATION, "US", sign);
    // An empty argument leaves the value out, so that nothing in the item depends on its sign.
    if (!smallest.empty())
    {
      item.Set(SMALLEST_PIXEL, "SS", smallest);
    }
    return Instance(syntax).Put(ICON, SequenceIn(syntax, ICON, item.GetDataSet()));
  };
  // Here the sign attribute has an unusual VR, and no value of the VR "US or SS" stands beside it.
  const auto unsignedIcon =
      [](const std::string& syntax, const std::string& vr, const std::string& sign)
  {
    return Instance(syntax).Put(
        ICON, SequenceIn(syntax, ICON,
                         Instance(syntax).Set(PIXEL_REPRESENTATION, vr, sign).GetDataSet()));
  };

  // In the same byte order, an odd Bits Allocated is copied with its VR, and the samples stay in
  // OB. When the order changes, it decides that the samples are words, so they are swapped and
  // move to OW. A value under UN is little-endian even in a big-endian file: the row that starts
  // from big-endian passes it on unchanged while its samples are swapped.
  const struct
  {
    const char* name;
    std::string source;
    Instance result;
  } cases[] = {
      {"Bits Allocated as UL, in the same byte order",
       icon(DEFLATED, "UL", Bytes({16, 0, 0, 0}), samples, "OB"),
       icon(EXPLICIT, "UL", Bytes({16, 0, 0, 0}), samples, "OB")},
      {"Bits Allocated as IS, in the same byte order", icon(DEFLATED, "IS", "16", samples, "OB"),
       icon(EXPLICIT, "IS", "16", samples, "OB")},
      {"Bits Allocated of two values, in the same byte order",
       icon(DEFLATED, "US", Words({16, 16}), samples, "OB"),
       icon(EXPLICIT, "US", Words({16, 16}), samples, "OB")},
      {"Bits Allocated as SS, to big-endian", icon(EXPLICIT, "SS", Words({16}), samples, "OB"),
       icon(EXPLICIT_BIG, "SS", BigWords({16}), swapped, "OW")},
      {"Bits Allocated as UN, which readers take for US, to big-endian",
       icon(EXPLICIT, "UN", Words({16}), samples, "OB"),
       icon(EXPLICIT_BIG, "US", BigWords({16}), swapped, "OW")},
      {"Bits Allocated as UN, from big-endian",
       icon(EXPLICIT_BIG, "UN", Words({16}), swapped, "OB"),
       icon(EXPLICIT, "UN", Words({16}), samples, "OW")},
      {"Pixel Representation as UL, in the same byte order",
       unsignedIcon(DEFLATED, "UL", Bytes({1, 0, 0, 0})),
       unsignedIcon(EXPLICIT, "UL", Bytes({1, 0, 0, 0}))},
      {"Pixel Representation of two values, where nothing follows it, to big-endian",
       signedIcon(EXPLICIT, Words({1, 1}), ""), signedIcon(EXPLICIT_BIG, BigWords({1, 1}), "")},
      {"Pixel Representation of two values, beside a value that gives its VR, to big-endian",
       signedIcon(EXPLICIT, Words({1, 1}), Words({0xfffe})),
       signedIcon(EXPLICIT_BIG, BigWords({1, 1}), BigWords({0xfffe}))},
      {"Pixel Representation as UN, to big-endian",
       Instance().Put(ICON, SequenceIn(EXPLICIT, ICON,
                                       Instance()
                                           .Set(PIXEL_REPRESENTATION, "UN", Words({1}))
                                           .Set(SMALLEST_PIXEL, "SS", Words({0xfffe}))
                                           .GetDataSet())),
       signedIcon(EXPLICIT_BIG, BigWords({1}), BigWords({0xfffe}))},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    // As in the table of values above, the expected instance selects the target.
    const std::string file = Transcode(row.source, {GetUid(row.result, TRANSFER_SYNTAX_UID)});
    EXPECT_EQ(GetDataSet(file), row.result.GetDataSet());
  }

  // With a change of byte order, Bits Allocated must be one usable number. Two values are
  // ambiguous, 0xfff0 under SS is -16, and four bytes under UN do not form a single US. The last
  // row does give a clear number, 32, but then the order of the two words within a sample is in
  // doubt.
  const struct
  {
    const char* reason;
    std::string source;
  } refused[] = {
      {"0028,0100 is not one integer of 0 or more",
       icon(EXPLICIT, "US", Words({16, 16}), samples, "OB")},
      {"0028,0100 is not one integer of 0 or more",
       icon(EXPLICIT, "SS", Words({0xfff0}), samples, "OB")},
      {"0028,0100 is not one integer of 0 or more",
       icon(EXPLICIT, "UN", Bytes({16, 0, 0, 0}), samples, "OB")},
      {"order of the words of an icon's samples", icon(EXPLICIT, "UN", Words({32}), "abcd", "OB")},
  };
  for (const auto& [reason, source] : refused)
  {
    SCOPED_TRACE(reason);
    // The target is big-endian for each row; the first of these sources is much like one that the
    // table above lets through where the byte order stays the same.
    EXPECT_THAT(
        FailToTranscode(source, {EXPLICIT_BIG}),
        testing::ElementsAre(testing::HasSubstr(reason),
                             "INFO Cannot transcode image using GDCM: Not implemented yet"));
  }

  // Without VRs, a reader takes the value for US or SS by the item's sign.
  EXPECT_THAT(FailToTranscode(signedIcon(EXPLICIT, Words({1, 1}), Words({0xfffe})), {IMPLICIT}),
              testing::ElementsAre(testing::HasSubstr("0028,0103 is not one integer of 0 or more"),
                                   "INFO Cannot transcode image using GDCM: Not implemented yet"));
}
}  // namespace Tessark::Testing
