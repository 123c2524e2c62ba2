// JPEG (ITU-T T.81, annex B) and JPEG-LS (ITU-T T.87, annex C), which share their markers.

#include "Plugin/Check/MarkerSegment.h"
#include "Plugin/Check/StreamHeader.h"

#include <algorithm>
#include <set>

namespace TessarkPlugins
{
namespace
{
using Tessark::ByteCursor;
using namespace std::string_view_literals;

// The second byte of each marker; PREFIX is the byte that comes before it. The ranges that Visit()
// and SkipCodedData() test rely on these values being in order.
enum Marker : uint8_t
{
  SOF_BASELINE = 0xc0,
  SOF_EXTENDED = 0xc1,
  SOF_PROGRESSIVE = 0xc2,
  SOF_LOSSLESS = 0xc3,
  HUFFMAN_TABLES = 0xc4,
  FIRST_RESTART = 0xd0,
  LAST_RESTART = 0xd7,
  END_OF_IMAGE = 0xd9,
  START_OF_SCAN = 0xda,
  QUANTIZATION_TABLES = 0xdb,
  RESTART_INTERVAL = 0xdd,
  APP_JFIF = 0xe0,
  APP_ADOBE = 0xee,
  LAST_APP = 0xef,
  SOF_JPEG_LS = 0xf7,
  JPEG_LS_PARAMETERS = 0xf8,
  COMMENT = 0xfe,
  PREFIX = 0xff
};

// Walks one stream from marker to marker, once only: Walk() hands each segment to Visit(), which
// fills header_. Checks that need the whole stream wait until the end marker, as tables may come
// before the frame header that tells how to judge them.
class JpegWalker
{
public:
  JpegWalker(std::string_view stream, bool isJpegLs) :
    size_(stream.size()), cursor_(stream, ByteCursor::Order::BigEndian), isJpegLs_(isJpegLs)
  {
    // The test covers three bytes but only two are skipped: the third is the prefix of the next
    // marker, which ReadMarker() expects to find.
    Require(StartsJpegStream(stream), "A frame is not a JPEG stream");
    cursor_.Skip(2);
  }

  StreamHeader Walk()
  {
    for (uint8_t marker = ReadMarker(); marker != END_OF_IMAGE; marker = ReadMarker())
    {
      Visit(marker, ReadMarkerSegment(cursor_));
    }
    // VisitFrameHeader() fills unscanned_ and each scan takes its components out, so anything left
    // has no coded data.
    Require(header_.scansCount > 0 && unscanned_.empty(), "The JPEG stream lacks a scan");
    Require(largestDcCategory_ <= (usesDct_ ? 15 : 16),
            "A Huffman table of the JPEG stream has an impossible category");
    // The cursor is just past the end marker, so this is the offset of that marker's two bytes.
    // With 100 bytes of which 2 follow the marker, it is 100 - 2 - 2 = 96.
    header_.endOffset = size_ - cursor_.GetRemainingSize() - 2;
    return header_;
  }

private:
  uint8_t ReadMarker()
  {
    Require(cursor_.ReadUint8() == PREFIX, "The JPEG stream has stray bytes between its segments");
    uint8_t marker = PREFIX;
    // A marker may be preceded by any number of fill bytes equal to the prefix, so ff ff da reads
    // as da.
    while (marker == PREFIX)
    {
      marker = cursor_.ReadUint8();
    }
    return marker;
  }

  // Sorts a segment by the coding process: a frame header of the other process falls through to
  // the last branch and is refused there.
  void Visit(uint8_t marker, ByteCursor segment)
  {
    if (isJpegLs_ ? marker == SOF_JPEG_LS : marker >= SOF_BASELINE && marker <= SOF_LOSSLESS)
    {
      VisitFrameHeader(marker, segment);
    }
    else if (marker == START_OF_SCAN)
    {
      VisitScanHeader(segment);
      // Coded data follows the scan header without a stated length, so it has to be searched for
      // the next marker.
      SkipCodedData();
    }
    else if (marker >= APP_JFIF && marker <= LAST_APP)
    {
      VisitApplicationData(marker, segment);
    }
    else if (marker == HUFFMAN_TABLES && !isJpegLs_)
    {
      VisitHuffmanTables(segment);
    }
    else
    {
      const bool isTable = marker == (isJpegLs_ ? JPEG_LS_PARAMETERS : QUANTIZATION_TABLES);
      Require(isTable || marker == RESTART_INTERVAL || marker == COMMENT,
              "The JPEG stream has a marker that is foreign to its coding process");
    }
  }

  void VisitFrameHeader(uint8_t marker, ByteCursor segment)
  {
    // A precision other than 0 doubles as the sign that a frame header was seen; the check below
    // lets none under 2 through. VisitScanHeader() relies on it too.
    Require(header_.precision == 0, "The JPEG stream has two frame headers");
    usesDct_ = marker <= SOF_PROGRESSIVE;
    header_.isLossy = usesDct_;
    header_.precision = segment.ReadUint8();
    header_.height = segment.ReadUint16();
    header_.width = segment.ReadUint16();
    header_.componentsCount = segment.ReadUint8();
    Require(usesDct_ ? header_.precision == 8 || header_.precision == 12
                     : header_.precision >= 2 && header_.precision <= 16,
            "The JPEG stream has a precision that its coding process forbids");

    for (unsigned i = 0; i < header_.componentsCount; i++)
    {
      unscanned_.insert(segment.ReadUint8());
      const uint8_t sampling = segment.ReadUint8();
      segment.Skip(1);
      // The two halves of the byte are the horizontal and vertical factors, so 0x11 is one by one.
      // With a single component there is nothing to be subsampled against.
      Require(usesDct_ || header_.componentsCount == 1 || sampling == 0x11,
              "The lossless JPEG stream has subsampled components");
    }
    // A set drops duplicates, so a repeated identifier leaves it smaller than the count.
    Require(unscanned_.size() == header_.componentsCount,
            "The JPEG stream gives two components the same identifier");
  }

  void VisitScanHeader(ByteCursor segment)
  {
    Require(header_.precision != 0, "The JPEG stream has a scan before its frame header");
    header_.scansCount++;

    std::set<uint8_t> components;
    for (unsigned count = segment.ReadUint8(); count > 0; count--)
    {
      const uint8_t component = segment.ReadUint8();
      Require(components.insert(component).second, "A JPEG scan holds a component twice");
      // Erasing an absent identifier does nothing, so the later scans of a progressive stream may
      // hold the same component again.
      unscanned_.erase(component);
      segment.Skip(1);
    }

    // Either codec loses precision on request, despite its name.
    const uint8_t allowedError = segment.ReadUint8();
    segment.Skip(1);
    const uint8_t pointTransform = segment.ReadUint8() & 0x0f;
    // Only JPEG-LS has its error bound in the first of these bytes; in lossless JPEG that byte
    // selects the predictor and loses nothing.
    header_.isLossy = header_.isLossy || pointTransform != 0 || (isJpegLs_ && allowedError != 0);
  }

  void VisitHuffmanTables(ByteCursor segment)
  {
    // A segment may hold several tables. Each is a byte for class and slot, 16 counts of codes by
    // length, then as many symbols as the counts add up to: counts of 0, 1, 5 and then zeros
    // announce 6 symbols.
    constexpr unsigned LONGEST_CODE = 16;
    while (!segment.IsAtEnd())
    {
      const bool isDc = segment.ReadUint8() >> 4 == 0;
      unsigned symbolsCount = 0;
      for (unsigned length = 1; length <= LONGEST_CODE; length++)
      {
        symbolsCount += segment.ReadUint8();
      }
      for (const uint8_t symbol : segment.ReadBytes(symbolsCount))
      {
        // Symbols of AC tables pair a run with a size and may exceed 16 rightfully, so they count
        // as 0. Walk() judges the maximum once usesDct_ is final.
        largestDcCategory_ = std::max<unsigned>(largestDcCategory_, isDc ? symbol : 0);
      }
    }
  }

  // GDCM aborts where its JPEG library has a warning about a header, as it does for these two.
  void VisitApplicationData(uint8_t marker, ByteCursor segment) const
  {
    if (!isJpegLs_ && marker == APP_JFIF && segment.StartsWith("JFIF\0"sv))
    {
      Require(segment.StartsWith("JFIF\0\1"sv), "The JPEG stream has an unknown JFIF version");
    }
    else if (!isJpegLs_ && marker == APP_ADOBE && segment.StartsWith("Adobe") &&
             segment.GetRemainingSize() >= 12)
    {
      // The name takes 5 bytes and the version and flags 6, which puts the transform at offset 11,
      // hence the minimum of 12. Values 0 and 1 pass.
      segment.Skip(11);
      Require(segment.ReadUint8() <= 1, "The JPEG stream has an unknown colour transform");
    }
  }

  // Leaves the cursor on the prefix of the marker that ends the scan, for ReadMarker() to read.
  void SkipCodedData()
  {
    for (;;)
    {
      const size_t distance = cursor_.GetRemainingBytes().find(static_cast<char>(PREFIX));
      // The prefix needs a byte after it. Where none is found, the distance is the largest size_t
      // and fails as well.
      Require(distance < cursor_.GetRemainingSize() - 1 && !cursor_.IsAtEnd(),
              "The JPEG stream is cut short");
      cursor_.Skip(distance);

      ByteCursor next = cursor_;
      const uint8_t code = next.ReadUint16() & 0xff;
      // JPEG stuffs a zero byte after a coded ff; JPEG-LS stuffs a single zero bit, so there any
      // code below 0x80 is still data.
      const bool isStuffing = isJpegLs_ ? code < 0x80 : code == 0;
      if (!isStuffing && code != PREFIX && (code < FIRST_RESTART || code > LAST_RESTART))
      {
        return;
      }
      // Steps over the prefix alone: in ff ff d9 the second ff may itself start the marker.
      cursor_.Skip(1);
    }
  }

  const size_t size_;
  ByteCursor cursor_;
  const bool isJpegLs_;
  StreamHeader header_;
  bool usesDct_ = false;
  unsigned largestDcCategory_ = 0;
  std::set<uint8_t> unscanned_;  // The components that no scan has held yet
};
}  // namespace

StreamHeader CheckJpegStream(std::string_view stream)
{
  return JpegWalker(stream, false).Walk();
}

StreamHeader CheckJpegLsStream(std::string_view stream)
{
  return JpegWalker(stream, true).Walk();
}

bool StartsJpegStream(std::string_view fragment)
{
  return ByteCursor(fragment).StartsWith("\xff\xd8\xff");
}
}  // namespace TessarkPlugins
