/*
 * Builds DICOM files as byte strings, so that tests can state each byte and damage chosen ones.
 * Small helpers encode numbers, headers, elements and compressed frames. An Instance keeps one
 * encoded element for each tag, and its conversion to a string joins them in tag order behind the
 * preamble and meta information. Values are encoded when they are set, so the syntax is fixed at
 * construction. Nothing checks that the elements agree with each other.
 */
#include "Tests/Plugin/DicomBuilder.h"

#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <set>
#include <utility>

namespace Tessark::Testing
{
namespace
{
// Takes the lowest `size` bytes of the value and drops the rest: 0x0102 in 2 bytes gives 02 01, or
// 01 02 when big-endian. The size may be 4 at most, as a shift by 32 bits or more is undefined.
std::string Number(uint32_t value, size_t size, bool isBigEndian = false)
{
  std::string bytes;
  for (size_t i = 0; i < size; i++)
  {
    bytes += static_cast<char>(value >> 8 * (isBigEndian ? size - 1 - i : i));
  }
  return bytes;
}

std::string JoinWords(std::initializer_list<uint16_t> words, bool isBigEndian)
{
  std::string bytes;
  for (const uint16_t word : words)
  {
    bytes += Number(word, 2, isBigEndian);
  }
  return bytes;
}

size_t ReadWord(const std::string& bytes, size_t offset)
{
  // The casts keep bytes from 0x80 up from being sign extended. Reading past the end throws.
  return static_cast<uint8_t>(bytes.at(offset)) | static_cast<uint8_t>(bytes.at(offset + 1)) << 8;
}

// Gives 12 bytes for the long VRs (tag, VR, two zero bytes, length of 4) and 8 for the others.
// Without a VR, the length takes 4 bytes right after the tag. A short VR keeps only the low 16
// bits of the length, so its value must stay below 65536 bytes.
std::string MakeHeader(uint32_t tag, const std::string& vr, uint32_t length, bool isBigEndian)
{
  const std::set<std::string> longVrs = {"OB", "OD", "OF", "OL", "OV",
                                         "OW", "SQ", "UN", "UT", "UV"};
  const bool isLong = longVrs.count(vr) != 0;
  // The tag is written as two words, group first, each in the byte order asked for. The letters of
  // the VR are never swapped.
  return Number(tag >> 16, 2, isBigEndian) + Number(tag, 2, isBigEndian) + vr +
         std::string(isLong ? 2 : 0, '\0') +
         Number(length, isLong || vr.empty() ? 4 : 2, isBigEndian);
}

std::string Pad(std::string value, const std::string& vr)
{
  // Adds one byte to an odd length and none to an even one: "1.2.3" gets a zero byte, "Doe" a
  // space.
  return value.append(value.size() % 2, vr.empty() || vr == "UI" || vr == "OB" ? '\0' : ' ');
}
}  // namespace

std::string Bytes(std::initializer_list<uint8_t> bytes)
{
  return {bytes.begin(), bytes.end()};
}

std::string Words(std::initializer_list<uint16_t> words)
{
  return JoinWords(words, false);
}

std::string BigWords(std::initializer_list<uint16_t> words)
{
  return JoinWords(words, true);
}

std::string Patch(std::string bytes, const std::string& anchor, size_t offset,
                  const std::string& replacement)
{
  // If the anchor is absent, find() gives npos and at() throws, so a test cannot go on with an
  // unpatched file.
  const size_t start = &bytes.at(bytes.find(anchor)) - bytes.data();
  return bytes.replace(start + offset, replacement.size(), replacement);
}

std::string Replace(std::string bytes, const std::string& first, const std::string& replacement)
{
  // The two strings may differ in length, and lengths stored elsewhere in the bytes are not
  // adjusted. Throws if `first` is absent.
  return bytes.replace(bytes.find(first), first.size(), replacement);
}

std::string DropLast(const std::string& bytes, size_t count)
{
  // The count must not exceed the size: the difference would wrap, and the whole string would come
  // back.
  return bytes.substr(0, bytes.size() - count);
}

std::string Deflate(const std::string& bytes)
{
  namespace io = boost::iostreams;
  io::zlib_params parameters;
  // DICOM wants the raw deflate stream, without zlib's header and checksum.
  parameters.noheader = true;
  std::string deflated;
  io::filtering_ostream stream;
  stream.push(io::zlib_compressor(parameters));
  stream.push(io::back_inserter(deflated));
  stream << bytes;
  // Closes the chain, which makes the compressor write its last bytes. Before this, `deflated` may
  // be incomplete.
  stream.reset();
  return deflated;
}

std::string Header(uint32_t tag, const std::string& vr, uint32_t length)
{
  return MakeHeader(tag, vr, length, false);
}

std::string BigHeader(uint32_t tag, const std::string& vr, uint32_t length)
{
  return MakeHeader(tag, vr, length, true);
}

std::string Element(uint32_t tag, const std::string& vr, std::string value)
{
  // Comes before the header, which must state the padded length.
  value = Pad(std::move(value), vr);
  return Header(tag, vr, value.size()) + value;
}

std::string Item(const std::string& content)
{
  return Element(ITEM, "", content);
}

std::string Sequence(uint32_t tag, const std::string& vr, const std::string& content)
{
  return Header(tag, vr, UNDEFINED) + Header(ITEM, "", UNDEFINED) + content +
         Header(ITEM_END, "", 0) + Header(SEQUENCE_END, "", 0);
}

std::string FileStart(const std::string& syntax)
{
  // The group length counts what follows its own element. For explicit little-endian, the UID of
  // 19 characters is padded to 20, and its header of 8 makes 28. This part is explicit
  // little-endian whatever the syntax of the data set.
  const std::string meta = Element(TRANSFER_SYNTAX_UID, "UI", syntax);
  return std::string(128, '\0') + "DICM" + Element(0x00020000, "UL", Number(meta.size(), 4)) + meta;
}

std::string RleFrame(const std::vector<std::string>& segments)
{
  std::string header = Number(segments.size(), 4);
  std::string body;
  for (const std::string& segment : segments)
  {
    // Offsets count from the start of the header, so the first is 64, and a first segment of 6
    // bytes puts the second at 70.
    header += Number(64 + body.size(), 4);
    body += segment;
  }
  // Fills the unused offsets with zeros. The header has room for the count and 15 offsets; more
  // would be cut off.
  header.resize(64);
  return header + body;
}

std::string JpegFrame()
{
  // Lossless. The codes 00, 01 and 10 announce differences of 1, 2 and 7 bits: -127, 1, 2, 1.
  const std::string huffmanTable = Bytes({0, 0, 3}) + std::string(14, '\0') + Bytes({1, 2, 7});
  // The first pixel is predicted as 128, so -127 gives 1, and the next adds 1 to give 2. The
  // second row starts from the pixel above: 1 + 2 = 3, then 3 + 1 = 4. The last five bits only
  // fill the byte.
  return BigWords({0xffd8, 0xffc4, 22}) + huffmanTable +                   //
         BigWords({0xffc3, 11}) + Bytes({8, 0, 2, 0, 2, 1, 1, 0x11, 0}) +  //
         BigWords({0xffda, 8}) + Bytes({1, 1, 0, 1, 0, 0}) +               //
         Bytes({0b10'000000, 0b0'00'1'01'10, 0b00'1'11111}) + BigWords({0xffd9});
}

std::string Jp2Boxes()
{
  // The length of a box includes its own 8 bytes of length and type: "jp2h" has 8 + 22 + 15 = 45.
  // The size written here is 2 x 2, so it fits only a codestream of the default side.
  return BigWords({0, 12}) + "jP  \r\n\x87\n" + BigWords({0, 20}) + "ftypjp2 " + BigWords({0, 0}) +
         "jp2 " + BigWords({0, 45}) + "jp2h" + BigWords({0, 22}) + "ihdr" +
         BigWords({0, 2, 0, 2, 1, 0x0707, 0}) + BigWords({0, 15}) + "colr" +
         Bytes({1, 0, 0, 0, 0, 0, 17}) + BigWords({0, 0}) + "jp2c";
}

std::string Jpeg2000Frame(uint16_t side)
{
  const std::string sizeAndOrigin = BigWords({0, side, 0, side, 0, 0, 0, 0});
  // The size and origin serve first for the image and then for its tile, so one tile covers it
  // all. The tile part has 12 + 2 + 1 = 15 bytes, the last being an empty packet.
  return BigWords({0xff4f, 0xff51, 41, 0}) + sizeAndOrigin + sizeAndOrigin +  //
         Bytes({0, 1, 7, 1, 1}) +                                             //
         BigWords({0xff52, 12}) + Bytes({0, 0, 0, 1, 0, 0, 4, 4, 0, 1}) +     //
         BigWords({0xff5c, 4, 0x4040}) +                                      //
         BigWords({0xff90, 10, 0, 0, 15, 1}) +                                //
         BigWords({0xff93}) + Bytes({0}) + BigWords({0xffd9});
}

Instance::Instance(std::string syntax) : syntax_(std::move(syntax))
{
  Set(SOP_CLASS_UID, "UI", "1.2.840.10008.5.1.4.1.1.7");
  Set(SOP_INSTANCE_UID, "UI", "1.2.3");
  Set(SAMPLES_PER_PIXEL, 1).Set(PHOTOMETRIC, "CS", "MONOCHROME2").Set(PIXEL_REPRESENTATION, 0);
  SetSize(2, 2).SetBits(8, 8).SetPixels(Bytes({1, 2, 3, 4}));
}

Instance& Instance::Set(uint32_t tag, const std::string& vr, const std::string& value)
{
  // Pads by the real VR even for the implicit syntax, where the header then leaves the VR out.
  const std::string padded = Pad(value, vr);
  return Put(
      tag, MakeHeader(tag, syntax_ == IMPLICIT ? "" : vr, padded.size(), syntax_ == EXPLICIT_BIG) +
               padded);
}

Instance& Instance::Set(uint32_t tag, uint16_t value)
{
  return Set(tag, "US", Number(value, 2, syntax_ == EXPLICIT_BIG));
}

Instance& Instance::Put(uint32_t tag, const std::string& bytes)
{
  // Replaces what the tag had. The key alone decides the place in the file, even if the bytes name
  // another tag or are empty.
  elements_[tag] = bytes;
  return *this;
}

Instance& Instance::SetSize(uint16_t width, uint16_t height)
{
  return Set(COLUMNS, width).Set(ROWS, height);
}

Instance& Instance::SetBits(uint16_t allocated, uint16_t stored)
{
  // The stored bits lie at the low end: 12 of them make the high bit 11.
  return Set(BITS_ALLOCATED, allocated).Set(BITS_STORED, stored).Set(HIGH_BIT, stored - 1);
}

Instance& Instance::SetColour(const std::string& photometric)
{
  // Leaves the pixels alone, so the caller must supply three samples for each.
  return Set(SAMPLES_PER_PIXEL, 3).Set(PHOTOMETRIC, "CS", photometric).Set(PLANAR_CONFIGURATION, 0);
}

Instance& Instance::SetPixels(const std::string& pixels, const std::string& vr)
{
  return Set(PIXEL_DATA, vr, pixels);
}

Instance& Instance::SetFragments(const std::vector<std::string>& fragments)
{
  // The empty first item is the offset table. The headers here are explicit little-endian whatever
  // the syntax.
  std::string bytes = Header(PIXEL_DATA, "OB", UNDEFINED) + Item("");
  for (const std::string& fragment : fragments)
  {
    bytes += Item(fragment);
  }
  return Put(PIXEL_DATA, bytes + Header(SEQUENCE_END, "", 0));
}

Instance& Instance::SetPalette(const std::string& descriptor, uint32_t redTag,
                               const std::string& table)
{
  for (uint32_t channel = 0; channel < 3; channel++)
  {
    // Green and blue have the two tags after red. A later Set() can still replace the table of one
    // channel.
    Set(RED_DESCRIPTOR + channel, "US", descriptor).Set(redTag + channel, "OW", table);
  }
  return Set(PHOTOMETRIC, "CS", "PALETTE COLOR");
}

std::string Instance::GetDataSet() const
{
  std::string bytes;
  for (const auto& [tag, element] : elements_)
  {
    bytes += element;
  }
  return bytes;
}

Instance::operator std::string() const
{
  // Only the data set is deflated; the start stays readable, as it names the syntax.
  return FileStart(syntax_) + (syntax_ == DEFLATED ? Deflate(GetDataSet()) : GetDataSet());
}

Instance Gradient(const std::string& syntax)
{
  constexpr uint16_t SIDE = 32;
  std::string pixels;
  for (int i = 0; i < SIDE * SIDE; i++)
  {
    // The largest value is 3 * 31 + 4 * 31 = 217, so no pixel wraps and the slope has no jumps.
    pixels += static_cast<char>(3 * (i / SIDE) + 4 * (i % SIDE));
  }
  return Instance(syntax).SetSize(SIDE, SIDE).SetPixels(pixels);
}

std::string GetDataSet(const std::string& file)
{
  constexpr size_t GROUP_LENGTH = 140;
  // The value of the group length lies after 128 + 4 + 8 = 140 bytes and takes 4 itself. Only its
  // low word is read, which is enough for meta information below 65536 bytes.
  return file.substr(GROUP_LENGTH + 4 + ReadWord(file, GROUP_LENGTH));
}

std::string GetUid(const std::string& file, uint32_t tag)
{
  // Searches for the tag and "UI" without the length, which is not known yet. It then lies 6 bytes
  // after the match and the value 8. Ending at the first zero byte, c_str() drops the padding.
  const size_t start = file.find(DropLast(Header(tag, "UI", 0), 2));
  return start == std::string::npos ? ""
                                    : file.substr(start + 8, ReadWord(file, start + 6)).c_str();
}
}  // namespace Tessark::Testing
