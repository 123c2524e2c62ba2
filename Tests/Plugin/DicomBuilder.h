#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// DICOM files byte by byte, sound or not, without the code under test. A tag is 0xGGGGEEEE.
namespace Tessark::Testing
{
constexpr const char* IMPLICIT = "1.2.840.10008.1.2";
constexpr const char* EXPLICIT = "1.2.840.10008.1.2.1";
constexpr const char* DEFLATED = "1.2.840.10008.1.2.1.99";
constexpr const char* EXPLICIT_BIG = "1.2.840.10008.1.2.2";
constexpr const char* RLE = "1.2.840.10008.1.2.5";
constexpr const char* JPEG_BASELINE = "1.2.840.10008.1.2.4.50";
constexpr const char* JPEG_EXTENDED = "1.2.840.10008.1.2.4.51";
constexpr const char* JPEG_LOSSLESS = "1.2.840.10008.1.2.4.70";
constexpr const char* JPEG_LS = "1.2.840.10008.1.2.4.80";
constexpr const char* JPEG_LS_LOSSY = "1.2.840.10008.1.2.4.81";
constexpr const char* JPEG_2000 = "1.2.840.10008.1.2.4.90";
constexpr const char* JPEG_2000_LOSSY = "1.2.840.10008.1.2.4.91";
constexpr const char* MPEG2 = "1.2.840.10008.1.2.4.100";

constexpr uint32_t MEDIA_STORAGE_SOP_INSTANCE_UID = 0x00020003;
constexpr uint32_t TRANSFER_SYNTAX_UID = 0x00020010;
constexpr uint32_t SOP_CLASS_UID = 0x00080016;
constexpr uint32_t SOP_INSTANCE_UID = 0x00080018;
constexpr uint32_t REFERENCED_IMAGES = 0x00081140;
constexpr uint32_t PRIVATE_TAG = 0x00091001;
constexpr uint32_t PATIENT_NAME = 0x00100010;
constexpr uint32_t SAMPLES_PER_PIXEL = 0x00280002;
constexpr uint32_t PHOTOMETRIC = 0x00280004;
constexpr uint32_t PLANAR_CONFIGURATION = 0x00280006;
constexpr uint32_t NUMBER_OF_FRAMES = 0x00280008;
constexpr uint32_t ROWS = 0x00280010;
constexpr uint32_t COLUMNS = 0x00280011;
constexpr uint32_t BITS_ALLOCATED = 0x00280100;
constexpr uint32_t BITS_STORED = 0x00280101;
constexpr uint32_t HIGH_BIT = 0x00280102;
constexpr uint32_t PIXEL_REPRESENTATION = 0x00280103;
constexpr uint32_t RED_DESCRIPTOR = 0x00281101;
constexpr uint32_t RED_TABLE = 0x00281201;
constexpr uint32_t RED_SEGMENTS = 0x00281221;
constexpr uint32_t LOSSY_COMPRESSION = 0x00282110;
constexpr uint32_t ICON = 0x00880200;
constexpr uint32_t PIXEL_DATA = 0x7fe00010;
constexpr uint32_t ITEM = 0xfffee000;
constexpr uint32_t ITEM_END = 0xfffee00d;
constexpr uint32_t SEQUENCE_END = 0xfffee0dd;

constexpr uint32_t UNDEFINED = 0xffffffff;

std::string Bytes(std::initializer_list<uint8_t> bytes);
std::string Words(std::initializer_list<uint16_t> words);
std::string BigWords(std::initializer_list<uint16_t> words);

// Overwrites what lies `offset` bytes after the start of the first `anchor`.
std::string Patch(std::string bytes, const std::string& anchor, size_t offset,
                  const std::string& replacement);
std::string Replace(std::string bytes, const std::string& first, const std::string& replacement);
std::string DropLast(const std::string& bytes, size_t count);
std::string Deflate(const std::string& bytes);

// An empty VR gives the implicit form, which is also that of items and delimiters.
std::string Header(uint32_t tag, const std::string& vr, uint32_t length);
std::string BigHeader(uint32_t tag, const std::string& vr, uint32_t length);

// Pads the value to an even length.
std::string Element(uint32_t tag, const std::string& vr, std::string value);
std::string Item(const std::string& content);

// Of one item; both have an undefined length.
std::string Sequence(uint32_t tag, const std::string& vr, const std::string& content);

// The preamble and the meta information.
std::string FileStart(const std::string& syntax);

// Frames of 2 x 2 grey pixels of 8 bits: 1, 2, 3, 4.
std::string RleFrame(const std::vector<std::string>& segments = {Bytes({3, 1, 2, 3, 4, 0})});
std::string JpegFrame();

// A square frame of 8 bits without any coded data, so that all its pixels are 128.
std::string Jpeg2000Frame(uint16_t side = 2);

// The JP2 boxes before the codestream of Jpeg2000Frame(), whose box runs to the end.
std::string Jp2Boxes();

// At first a sound image of 2 x 2 grey pixels of 8 bits: 1, 2, 3, 4. Converts to its file.
class Instance
{
public:
  explicit Instance(std::string syntax = EXPLICIT);

  // Encodes as the syntax says, but leaves the byte order of the value to the caller.
  Instance& Set(uint32_t tag, const std::string& vr, const std::string& value);
  Instance& Set(uint32_t tag, uint16_t value);

  // Puts any bytes at the place of the tag.
  Instance& Put(uint32_t tag, const std::string& bytes);
  Instance& Remove(uint32_t tag) { return Put(tag, ""); }

  Instance& SetSize(uint16_t width, uint16_t height);
  Instance& SetBits(uint16_t allocated, uint16_t stored);
  Instance& SetColour(const std::string& photometric);
  Instance& SetPixels(const std::string& pixels, const std::string& vr = "OB");
  Instance& SetFragments(const std::vector<std::string>& fragments);

  // Gives the three channels the same descriptor and the same table.
  Instance& SetPalette(const std::string& descriptor, uint32_t redTag, const std::string& table);

  std::string GetDataSet() const;
  operator std::string() const;

private:
  std::string syntax_;
  std::map<uint32_t, std::string> elements_;
};

// A smooth square of 32 x 32 grey pixels of 8 bits, which every codec takes.
Instance Gradient(const std::string& syntax = EXPLICIT);

// For a file that has a preamble and a true group length.
std::string GetDataSet(const std::string& file);

// The first value of an explicit little-endian UI element, without its padding; empty if absent.
std::string GetUid(const std::string& file, uint32_t tag);
}  // namespace Tessark::Testing
