// The built plugin in the substitute host, through both callbacks: the first frames are decoded,
// and the file is transcoded into each syntax that the plugin writes. Besides a crash, a finding is
// an answer that breaks a callback's contract, a leak or misuse of the host, and a lossless
// transcode whose frames do not decode to the source's pixels, but for the samples of a lossy
// frame that overshoot Bits Stored, which the new file holds at the end of its range. A frame is
// lossy by the marks of its own stream; in a JPEG 2000 image of a lossy syntax, every frame is,
// where the file says so or any frame is by its marks. That is read here on its own, by the
// framework's reader and a look at the markers of every frame.
//
// Nothing else of the rule needs reading. Where a frame's stream has no more bits than Bits
// Stored, no sample lies beyond, and a clamp changes none. How the plugin reads the sign of an
// unsigned stream of signed samples decides which samples of its decoding lie beyond, not whether
// the new file holds them clamped: the result is held against that same decoding.

#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/DicomFormat/DicomStreamReader.h"
#include "Sources/DicomTransferSyntax.h"
#include "Tests/Host/SubstituteHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace Tessark::Testing;

namespace
{
enum class Kind
{
  Native,
  Lossless,
  Lossy
};

struct Target
{
  const char* uid;
  Kind kind;
};

const Target TARGETS[] = {
    {"1.2.840.10008.1.2", Kind::Native},        {"1.2.840.10008.1.2.1", Kind::Native},
    {"1.2.840.10008.1.2.1.99", Kind::Native},   {"1.2.840.10008.1.2.2", Kind::Native},
    {"1.2.840.10008.1.2.5", Kind::Lossless},    {"1.2.840.10008.1.2.4.50", Kind::Lossy},
    {"1.2.840.10008.1.2.4.51", Kind::Lossy},    {"1.2.840.10008.1.2.4.57", Kind::Lossless},
    {"1.2.840.10008.1.2.4.70", Kind::Lossless}, {"1.2.840.10008.1.2.4.80", Kind::Lossless},
    {"1.2.840.10008.1.2.4.81", Kind::Lossy},    {"1.2.840.10008.1.2.4.90", Kind::Lossless},
    {"1.2.840.10008.1.2.4.91", Kind::Lossy},    {"1.2.840.10008.1.2.4.92", Kind::Lossless},
    {"1.2.840.10008.1.2.4.93", Kind::Lossy},
};

// A later frame of a file that holds several is a hit of the decoder cache.
constexpr uint32_t FRAMES_DECODED = 3;

// Never destroyed, since libFuzzer may end the process from any thread.
SubstituteHost* host = nullptr;

void Require(bool condition, const std::string& what)
{
  if (!condition)
  {
    std::cout << "Finding: " << what << std::endl;
    std::abort();
  }
}

void RequireKnownCode(TessarkPluginErrorCode code, const std::string& call)
{
  Require(code == TessarkPluginErrorCode_Success || code == TessarkPluginErrorCode_Plugin,
          call + " answered the code " + std::to_string(code));
}

void RequireNoProblem()
{
  std::string problems;
  for (const std::string& problem : host->GetProblems())
  {
    problems += "\n  " + problem;
  }
  Require(problems.empty(), "the host reports" + problems);
}

// Up to the first that does not decode.
std::vector<Picture> DecodeFrames(std::string_view dicom, const std::string& name, size_t count)
{
  std::vector<Picture> frames;
  for (uint32_t frame = 0; frame < count; frame++)
  {
    Decoded decoded = host->Decode(dicom, frame);
    RequireKnownCode(decoded.code, "decoding frame " + std::to_string(frame) + " of " + name);
    if (decoded.code != TessarkPluginErrorCode_Success || !decoded.picture)
    {
      break;
    }
    frames.push_back(std::move(*decoded.picture));
  }
  return frames;
}

std::string Describe(const Picture& picture)
{
  return "format " + std::to_string(picture.format) + ", " + std::to_string(picture.width) + " x " +
         std::to_string(picture.height) + ", " + std::to_string(picture.pixels.size()) + " bytes";
}

// A native file holds YBR_FULL as RGB, converted by another formula than the decoder's, so that
// its samples may differ by one.
bool IsSamePicture(const Picture& source, const Picture& result, Kind kind)
{
  if (source.format != result.format || source.width != result.width ||
      source.height != result.height || source.pixels.size() != result.pixels.size())
  {
    return false;
  }
  if (kind != Kind::Native || source.format != TessarkPluginPixelFormat_RGB24)
  {
    return source.pixels == result.pixels;
  }
  return std::equal(source.pixels.begin(), source.pixels.end(), result.pixels.begin(),
                    [](char a, char b) { return std::abs(uint8_t(a) - uint8_t(b)) <= 1; });
}

std::vector<int64_t> LoadSamples(const Picture& picture)
{
  const bool isWide = picture.format == TessarkPluginPixelFormat_Grayscale16 ||
                      picture.format == TessarkPluginPixelFormat_SignedGrayscale16 ||
                      picture.format == TessarkPluginPixelFormat_RGB48;
  std::vector<int64_t> samples;
  for (size_t i = 0; i + (isWide ? 2 : 1) <= picture.pixels.size(); i += isWide ? 2 : 1)
  {
    uint16_t word = 0;
    std::memcpy(&word, picture.pixels.data() + i, isWide ? 2 : 1);
    samples.push_back(picture.format == TessarkPluginPixelFormat_SignedGrayscale16
                          ? int64_t{static_cast<int16_t>(word)}
                          : int64_t{word});
  }
  return samples;
}

// The compressed syntaxes whose streams say whether they lose precision.
struct StreamSyntax
{
  const char* uid;
  bool isJpeg2000;  // Otherwise JPEG or JPEG-LS
  bool allowsUnmarkedLoss;
};

// A reversible JPEG 2000 stream that rate control cut short is lossy without a mark of its own.
const StreamSyntax STREAM_SYNTAXES[] = {
    {"1.2.840.10008.1.2.4.50", false, false}, {"1.2.840.10008.1.2.4.51", false, false},
    {"1.2.840.10008.1.2.4.52", false, false}, {"1.2.840.10008.1.2.4.53", false, false},
    {"1.2.840.10008.1.2.4.55", false, false}, {"1.2.840.10008.1.2.4.57", false, false},
    {"1.2.840.10008.1.2.4.70", false, false}, {"1.2.840.10008.1.2.4.80", false, false},
    {"1.2.840.10008.1.2.4.81", false, false}, {"1.2.840.10008.1.2.4.90", true, false},
    {"1.2.840.10008.1.2.4.91", true, true},   {"1.2.840.10008.1.2.4.92", true, false},
    {"1.2.840.10008.1.2.4.93", true, true},
};

// What the source says of its frames' precision, where the fuzzer can read it.
struct Precision
{
  std::optional<unsigned> bitsStored;
  bool isLossyImage = false;         // JPEG 2000 of a lossy syntax, by the file or by a frame
  std::vector<bool> isLossyByMarks;  // Of each frame, as far as the fragments can be followed

  bool IsLossy(size_t frame) const
  {
    return isLossyImage || (frame < isLossyByMarks.size() && isLossyByMarks[frame]);
  }
};

class AttributesVisitor : public Tessark::DicomStreamReader::IVisitor
{
public:
  void VisitMetaHeaderTag(const Tessark::DicomTag&, Tessark::ValueRepresentation,
                          const std::string&) override
  {
  }

  void VisitTransferSyntax(Tessark::DicomTransferSyntax syntax) override
  {
    syntax_ = Tessark::GetTransferSyntaxUid(syntax);
  }

  bool VisitDatasetTag(const Tessark::DicomTag& tag, Tessark::ValueRepresentation,
                       const std::string& value, bool isLittleEndian, uint64_t fileOffset) override
  {
    if (tag == Tessark::DicomTag(0x7fe0, 0x0010))
    {
      pixelDataOffset_ = fileOffset;
      return false;
    }
    if (tag == Tessark::DicomTag(0x0028, 0x0101) && value.size() == 2)
    {
      const auto order = isLittleEndian ? Tessark::ByteCursor::Order::LittleEndian
                                        : Tessark::ByteCursor::Order::BigEndian;
      bitsStored_ = Tessark::ByteCursor(value, order).ReadUint16();
    }
    if (tag == Tessark::DicomTag(0x0028, 0x2110))
    {
      const size_t first = value.find_first_not_of(std::string(" \0", 2));
      const size_t last = value.find_last_not_of(std::string(" \0", 2));
      lossyCompression_ = first == std::string::npos ? "" : value.substr(first, last + 1 - first);
    }
    return true;
  }

  std::string syntax_;
  std::optional<unsigned> bitsStored_;
  std::string lossyCompression_;
  std::optional<uint64_t> pixelDataOffset_;
};

bool StartsStream(std::string_view fragment, bool isJpeg2000)
{
  using namespace std::string_view_literals;
  const Tessark::ByteCursor cursor(fragment);
  return isJpeg2000 ? cursor.StartsWith("\xff\x4f\xff\x51"sv) ||
                          cursor.StartsWith("\0\0\0\x0cjP  \r\n\x87\n"sv)
                    : cursor.StartsWith("\xff\xd8\xff"sv);
}

// The frames of encapsulated pixel data in explicit VR little endian, after the offset table: each
// runs from the first fragment, or from one that begins a stream, to the next that does, as
// encoders split a frame. None where the pixel data holds no items; as many as can be followed
// where they are damaged.
std::vector<std::string> ReadFrames(std::string_view dicom, uint64_t pixelDataOffset,
                                    bool isJpeg2000)
{
  constexpr uint32_t ITEM = 0xe000fffe;
  constexpr uint32_t UNDEFINED_LENGTH = 0xffffffff;
  std::vector<std::string> frames;
  try
  {
    Tessark::ByteCursor element(dicom.substr(std::min<uint64_t>(pixelDataOffset, dicom.size())));
    element.Skip(8);
    const uint32_t length = element.ReadUint32();
    // A compressed syntax may hide the items in a value of a defined length.
    Tessark::ByteCursor items = length == UNDEFINED_LENGTH ? element : element.ReadBlock(length);
    const auto readFragment = [&items]() -> std::optional<std::string_view>
    {
      if (items.IsAtEnd() || items.ReadUint32() != ITEM)
      {
        return std::nullopt;
      }
      return items.ReadBytes(items.ReadUint32());
    };
    const bool hasOffsetTable = readFragment().has_value();
    while (const std::optional<std::string_view> fragment =
               hasOffsetTable ? readFragment() : std::nullopt)
    {
      if (frames.empty() || (!fragment->empty() && StartsStream(*fragment, isJpeg2000)))
      {
        frames.emplace_back();
      }
      frames.back() += *fragment;
    }
  }
  catch (const Tessark::TessarkException&)
  {
    // A fragment cut short ends the frames.
  }
  return frames;
}

// A marker segment's content, after its marker.
std::string_view ReadSegment(Tessark::ByteCursor& cursor)
{
  const uint16_t length = cursor.ReadUint16();
  return cursor.ReadBytes(std::max<uint16_t>(length, 2) - 2);
}

// Whether a segment of a main or a tile-part header chooses the irreversible wavelet. It follows
// the coding style, the 4 bytes for all components, and 4 bytes of sizes; or the component and its
// coding style.
bool ChoosesIrreversibleWavelet(uint16_t marker, std::string_view segment)
{
  const size_t wavelet = marker == 0xff52 ? 9 : marker == 0xff53 ? 6 : segment.size();
  return wavelet < segment.size() && segment[wavelet] == 0;
}

// By the irreversible wavelet, in the main header or that of any tile part.
void ReadLossOfJpeg2000(Tessark::ByteCursor cursor, bool& isLossy)
{
  uint16_t marker = cursor.ReadUint16();
  for (; marker != 0xff90; marker = cursor.ReadUint16())
  {
    isLossy = ChoosesIrreversibleWavelet(marker, ReadSegment(cursor)) || isLossy;
  }
  while (marker == 0xff90)
  {
    // Its length counts from its marker, 2 bytes before.
    const std::string_view tilePart = cursor.GetRemainingBytes();
    Tessark::ByteCursor start(ReadSegment(cursor), Tessark::ByteCursor::Order::BigEndian);
    start.Skip(2);
    const uint32_t length = start.ReadUint32();
    for (marker = cursor.ReadUint16(); marker != 0xff93; marker = cursor.ReadUint16())
    {
      isLossy = ChoosesIrreversibleWavelet(marker, ReadSegment(cursor)) || isLossy;
    }
    if (length < 2)
    {
      break;
    }
    cursor = Tessark::ByteCursor(tilePart.substr(std::min<size_t>(length - 2, tilePart.size())),
                                 Tessark::ByteCursor::Order::BigEndian);
    marker = cursor.ReadUint16();
  }
}

// Past the coded data of a scan, to the prefix of the next marker. A prefix in the data is followed
// by a stuffed byte (in JPEG-LS by a bit that is clear), by a restart marker, or by another prefix.
void SkipCodedData(Tessark::ByteCursor& cursor, bool isJpegLs)
{
  for (;;)
  {
    const std::string_view rest = cursor.GetRemainingBytes();
    const size_t prefix = rest.find('\xff');
    if (prefix == std::string_view::npos || prefix + 1 == rest.size())
    {
      cursor.Skip(rest.size());
      return;
    }
    const uint8_t code = rest[prefix + 1];
    const bool isStuffed = isJpegLs ? code < 0x80 : code == 0;
    if (!isStuffed && code != 0xff && (code < 0xd0 || code > 0xd7))
    {
      cursor.Skip(prefix);
      return;
    }
    cursor.Skip(prefix + 1);
  }
}

// After any bytes that fill the room before it. A stray byte ends the stream.
uint8_t ReadMarker(Tessark::ByteCursor& cursor)
{
  if (cursor.ReadUint8() != 0xff)
  {
    return 0xd9;
  }
  uint8_t marker = 0xff;
  while (marker == 0xff)
  {
    marker = cursor.ReadUint8();
  }
  return marker;
}

// By the coding process, a point transform in any scan, or a NEAR of JPEG-LS.
void ReadLossOfJpeg(Tessark::ByteCursor cursor, bool& isLossy)
{
  bool isJpegLs = false;
  cursor.Skip(2);
  for (uint8_t marker = ReadMarker(cursor); marker != 0xd9; marker = ReadMarker(cursor))
  {
    const bool isFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    isLossy = isLossy || (isFrame && (marker & 3) != 3);
    isJpegLs = isJpegLs || marker == 0xf7;
    const std::string_view segment = ReadSegment(cursor);
    if (marker == 0xda)
    {
      // Its last three bytes are NEAR or the predictor, the interleave, and the point transform.
      isLossy = isLossy ||
                (segment.size() >= 3 &&
                 ((segment.back() & 0x0f) != 0 || (isJpegLs && segment[segment.size() - 3] != 0)));
      SkipCodedData(cursor, isJpegLs);
    }
  }
}

bool SaysLossy(std::string_view stream, bool isJpeg2000)
{
  const Tessark::ByteCursor::Order order = Tessark::ByteCursor::Order::BigEndian;
  bool isLossy = false;
  try
  {
    if (isJpeg2000)
    {
      // A JP2 file holds the codestream in a box.
      const size_t codestream = stream.find("\xff\x4f\xff\x51");
      if (codestream != std::string_view::npos)
      {
        ReadLossOfJpeg2000(Tessark::ByteCursor(stream.substr(codestream + 2), order), isLossy);
      }
    }
    else
    {
      ReadLossOfJpeg(Tessark::ByteCursor(stream, order), isLossy);
    }
  }
  catch (const Tessark::TessarkException&)
  {
    // Markers that cannot be followed say nothing, but those read before them count.
  }
  return isLossy;
}

void ReadAttributes(std::string_view dicom, AttributesVisitor& visitor)
{
  try
  {
    std::istringstream stream{std::string(dicom)};
    Tessark::DicomStreamReader reader(stream);
    reader.Consume(visitor);
  }
  catch (const Tessark::TessarkException&)
  {
    // The visitor keeps what came before.
  }
}

// A value of explicit VR little endian with a 16-bit length, after the last header that starts
// with these bytes, without its padding. Empty where there is none.
std::string FindLastValue(std::string_view bytes, std::string_view header)
{
  const size_t start = bytes.rfind(header);
  if (start == std::string_view::npos || start + header.size() + 2 > bytes.size())
  {
    return "";
  }
  Tessark::ByteCursor cursor(bytes.substr(start + header.size()));
  const std::string_view value =
      cursor.ReadBytes(std::min<size_t>(cursor.ReadUint16(), cursor.GetRemainingSize() - 2));
  const size_t last = value.find_last_not_of(std::string_view(" \0", 2));
  return std::string(value.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

// The framework's reader gives up on some elements that the plugin copies, such as those of an
// unknown VR, or on meta information that the plugin forgives. Bits Stored then comes from the
// plugin's answer in explicit VR little endian, which copies it, and the rest from the last of
// their headers in the source: a compressed syntax has explicit VR little endian.
void ReadAttributesPastTheReader(std::string_view dicom, AttributesVisitor& visitor)
{
  const Transcoded answer = host->Transcode(dicom, {"1.2.840.10008.1.2.1"});
  AttributesVisitor copy;
  if (answer.code == TessarkPluginErrorCode_Success)
  {
    ReadAttributes(answer.dicom, copy);
  }
  visitor.bitsStored_ = copy.bitsStored_;

  using namespace std::string_view_literals;
  const size_t pixelData = dicom.rfind("\xe0\x7f\x10\0OB\0\0\xff\xff\xff\xff\xfe\xff\0\xe0"sv);
  if (pixelData != std::string_view::npos)
  {
    visitor.pixelDataOffset_ = pixelData;
  }
  const std::string_view before = dicom.substr(0, pixelData);
  visitor.lossyCompression_ = FindLastValue(before, "\x28\0\x10\x21"
                                                    "CS"sv);
  if (visitor.syntax_.empty())
  {
    visitor.syntax_ = FindLastValue(before, "\x02\0\x10\0UI"sv);
  }
}

Precision ReadPrecision(std::string_view dicom)
{
  AttributesVisitor visitor;
  ReadAttributes(dicom, visitor);
  if (!visitor.pixelDataOffset_)
  {
    ReadAttributesPastTheReader(dicom, visitor);
  }

  Precision precision;
  precision.bitsStored = visitor.bitsStored_;
  const StreamSyntax* syntax =
      std::find_if(std::begin(STREAM_SYNTAXES), std::end(STREAM_SYNTAXES),
                   [&](const StreamSyntax& known) { return known.uid == visitor.syntax_; });
  if (syntax == std::end(STREAM_SYNTAXES))
  {
    return precision;
  }
  if (visitor.pixelDataOffset_)
  {
    for (const std::string& frame :
         ReadFrames(dicom, *visitor.pixelDataOffset_, syntax->isJpeg2000))
    {
      precision.isLossyByMarks.push_back(SaysLossy(frame, syntax->isJpeg2000));
    }
  }
  // A frame coded with loss shows that the encoder may have cut the others short too.
  precision.isLossyImage =
      syntax->allowsUnmarkedLoss &&
      (visitor.lossyCompression_ == "01" ||
       std::find(precision.isLossyByMarks.begin(), precision.isLossyByMarks.end(), true) !=
           precision.isLossyByMarks.end());
  return precision;
}

// Whether the result is the source with each sample limited to the range of Bits Stored, unsigned
// or signed as the format is, where the frame is lossy.
bool IsClampedSource(const Picture& source, const Picture& result, const Precision& precision,
                     uint32_t frame)
{
  if (source.format != result.format || source.width != result.width ||
      source.height != result.height || source.pixels.size() != result.pixels.size() ||
      !precision.IsLossy(frame) || !precision.bitsStored || *precision.bitsStored == 0 ||
      *precision.bitsStored > 16)
  {
    return false;
  }

  const bool isSigned = source.format == TessarkPluginPixelFormat_SignedGrayscale16;
  const unsigned bits = *precision.bitsStored;
  const int64_t top = (int64_t{1} << (isSigned ? bits - 1 : bits)) - 1;
  const int64_t bottom = isSigned ? -top - 1 : 0;
  const std::vector<int64_t> before = LoadSamples(source);
  const std::vector<int64_t> after = LoadSamples(result);
  for (size_t i = 0; i < before.size(); i++)
  {
    if (after[i] != std::clamp(before[i], bottom, top))
    {
      return false;
    }
  }
  return before != after;
}

// The source's precision is read only where a frame differs, once.
void RequireSameFrames(std::string_view dicom, const std::vector<Picture>& source,
                       const std::vector<Picture>& result, const Target& target,
                       std::optional<Precision>& precision)
{
  const std::string call = std::string("transcoding into ") + target.uid;
  for (uint32_t frame = 0; frame < source.size(); frame++)
  {
    const std::string name = "frame " + std::to_string(frame);
    Require(frame < result.size(), call + " gave a file whose " + name + " does not decode");
    if (IsSamePicture(source[frame], result[frame], target.kind))
    {
      continue;
    }
    if (!precision)
    {
      precision = ReadPrecision(dicom);
    }
    Require(IsClampedSource(source[frame], result[frame], *precision, frame),
            call + " altered " + name + ": " + Describe(source[frame]) + " became " +
                Describe(result[frame]));
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  HostSettings settings;
  settings.keepLog = false;
  host = new SubstituteHost(settings);
  host->Load();
  Require(host->Initialize() == 0 && host->HasDecoder() && host->HasTranscoder(),
          "the plugin does not start");
  return 0;
}

// The input is a whole file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string_view dicom(reinterpret_cast<const char*>(data), size);
  const std::vector<Picture> source = DecodeFrames(dicom, "the source", FRAMES_DECODED);
  std::optional<Precision> precision;

  for (const Target& target : TARGETS)
  {
    const std::string call = std::string("transcoding into ") + target.uid;
    const Transcoded transcoded = host->Transcode(dicom, {target.uid});
    RequireKnownCode(transcoded.code, call);
    if (transcoded.code != TessarkPluginErrorCode_Success || target.kind == Kind::Lossy ||
        source.empty())
    {
      continue;
    }
    const std::vector<Picture> result = DecodeFrames(transcoded.dicom, "the result", source.size());
    RequireSameFrames(dicom, source, result, target, precision);
  }
  RequireNoProblem();
  return 0;
}
