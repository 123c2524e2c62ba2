// JPEG 2000 (ITU-T T.800): the codestream of annex A, bare or in the JP2 boxes of annex I.

#include "Plugin/Check/MarkerSegment.h"
#include "Plugin/Check/StreamHeader.h"

#include <algorithm>
#include <map>

namespace TessarkPlugins
{
namespace
{
using Tessark::ByteCursor;
using namespace std::string_view_literals;

constexpr std::string_view CODESTREAM_SIGNATURE = "\xff\x4f\xff\x51";
constexpr size_t END_OF_CODESTREAM_SIZE = 2;
constexpr std::string_view JP2_SIGNATURE = "\0\0\0\x0cjP  \r\n\x87\n\0"sv;

enum Marker : uint16_t
{
  CODING_STYLE = 0xff52,
  COMPONENT_CODING_STYLE = 0xff53,
  START_OF_TILE_PART = 0xff90,
  START_OF_DATA = 0xff93,
  END_OF_CODESTREAM = 0xffd9
};

// CAP, COD, COC, TLM, PLM, PLT, CPF, QCD, QCC, RGN, POC, PPM, PPT, CRG and COM. Any other is an
// extension, which the decoder either ignores or lets change the samples' size behind GDCM's back.
constexpr uint16_t HEADER_MARKERS[] = {0xff50, 0xff52, 0xff53, 0xff55, 0xff57,
                                       0xff58, 0xff59, 0xff5c, 0xff5d, 0xff5e,
                                       0xff5f, 0xff60, 0xff61, 0xff63, 0xff64};

uint64_t DivideRoundingUp(uint64_t dividend, uint64_t divisor)
{
  return (dividend + divisor - 1) / divisor;
}

// DICOM forbids the boxes, but some writers leave them in.
ByteCursor SkipBoxes(ByteCursor file)
{
  constexpr uint32_t BOX_HEADER_SIZE = 8;
  for (;;)
  {
    const uint32_t length = file.ReadUint32();
    const std::string_view type = file.ReadBytes(4);
    Require(length >= BOX_HEADER_SIZE || (length == 0 && type == "jp2c"),
            "A JP2 box has an impossible length");
    if (type == "jp2c")
    {
      return file;
    }
    Require(file.ReadBytes(length - BOX_HEADER_SIZE).find("pclr") == std::string_view::npos &&
                type != "pclr",
            "The JP2 boxes hold a palette of their own");
  }
}

class CodestreamWalker
{
public:
  explicit CodestreamWalker(ByteCursor codestream) :
    cursor_(codestream), size_(codestream.GetRemainingSize())
  {
  }

  StreamHeader Walk()
  {
    Require(cursor_.StartsWith(CODESTREAM_SIGNATURE), "A frame is not a JPEG 2000 stream");
    cursor_.Skip(CODESTREAM_SIGNATURE.size());
    VisitImageSize(ReadMarkerSegment(cursor_));
    VisitHeaderUpTo(START_OF_TILE_PART, cursor_);

    uint16_t marker = START_OF_TILE_PART;
    for (; marker == START_OF_TILE_PART; marker = cursor_.ReadUint16())
    {
      VisitTilePart();
    }

    // The decoder would leave a missing tile blank, and report nothing.
    const auto lacksParts = [](const auto& tile)
    { return tile.second.seen < tile.second.declared; };
    Require(marker == END_OF_CODESTREAM && tiles_.size() == tilesCount_ &&
                std::none_of(tiles_.begin(), tiles_.end(), lacksParts),
            "The JPEG 2000 stream lacks a tile or its end");
    return header_;
  }

  // Of the bytes after the last marker read.
  size_t GetRemainingSize() const { return cursor_.GetRemainingSize(); }

private:
  struct TileParts
  {
    unsigned seen = 0;
    unsigned declared = 0;  // 0 where the stream does not say
  };

  void VisitImageSize(ByteCursor segment)
  {
    segment.Skip(2);
    const uint64_t right = segment.ReadUint32(), bottom = segment.ReadUint32();
    const uint64_t left = segment.ReadUint32(), top = segment.ReadUint32();
    const uint64_t tileWidth = segment.ReadUint32(), tileHeight = segment.ReadUint32();
    const uint64_t tilesLeft = segment.ReadUint32(), tilesTop = segment.ReadUint32();
    Require(tilesLeft <= left && left < right && tilesTop <= top && top < bottom && tileWidth > 0 &&
                tileHeight > 0,
            "The JPEG 2000 stream has an impossible geometry");
    header_.width = right - left;
    header_.height = bottom - top;
    tilesCount_ = DivideRoundingUp(right - tilesLeft, tileWidth) *
                  DivideRoundingUp(bottom - tilesTop, tileHeight);

    header_.componentsCount = segment.ReadUint16();
    const uint8_t depth = ByteCursor(segment).ReadUint8();
    header_.precision = (depth & 0x7f) + 1;
    header_.isSigned = (depth & 0x80) != 0;
    for (unsigned i = 0; i < header_.componentsCount; i++)
    {
      Require(segment.ReadUint8() == depth && segment.ReadUint16() == 0x0101,
              "The JPEG 2000 stream has unlike or subsampled components");
    }
  }

  void VisitHeaderUpTo(Marker last, ByteCursor& cursor)
  {
    for (uint16_t marker = cursor.ReadUint16(); marker != last; marker = cursor.ReadUint16())
    {
      Require(std::binary_search(std::begin(HEADER_MARKERS), std::end(HEADER_MARKERS), marker),
              "The JPEG 2000 stream has a stray marker or an extension in a header");
      ByteCursor segment = ReadMarkerSegment(cursor);
      if (marker == CODING_STYLE)
      {
        const uint8_t style = segment.ReadUint8();
        segment.Skip(1);
        layersCount_ = segment.ReadUint16();
        header_.hasColourTransform |= segment.ReadUint8() != 0;
        VisitDecomposition(style, segment);
      }
      else if (marker == COMPONENT_CODING_STYLE)
      {
        segment.Skip(1);
        const uint8_t style = segment.ReadUint8();
        VisitDecomposition(style, segment);
      }
    }
  }

  void VisitDecomposition(uint8_t style, ByteCursor segment)
  {
    const unsigned levelsCount = segment.ReadUint8();
    segment.Skip(3);
    header_.isLossy |= segment.ReadUint8() == 0;
    Require(levelsCount <= 32, "The JPEG 2000 stream has too many resolutions");

    // The decoder sets up every precinct before it reads any. A precinct costs the stream one
    // byte a layer at least, which keeps that work in proportion to the file.
    const bool hasPrecinctSizes = (style & 1) != 0;
    for (int level = levelsCount; level >= 0; level--)
    {
      const uint8_t exponents = hasPrecinctSizes ? segment.ReadUint8() : 0xff;
      const uint64_t precinctsCount =
          DivideRoundingUp(header_.width, uint64_t{1} << (level + (exponents & 0x0f))) *
          DivideRoundingUp(header_.height, uint64_t{1} << (level + (exponents >> 4)));
      Require(precinctsCount <= size_ / std::max(layersCount_, 1u),
              "The JPEG 2000 stream is too short for its precincts and layers");
    }
  }

  void VisitTilePart()
  {
    constexpr uint32_t HEADER_SIZE = 12;
    ByteCursor segment = ReadMarkerSegment(cursor_);
    const uint16_t index = segment.ReadUint16();
    const uint32_t length = segment.ReadUint32();
    segment.Skip(1);
    TileParts& parts = tiles_[index];
    parts.seen++;
    parts.declared = std::max<unsigned>(parts.declared, segment.ReadUint8());

    const size_t size = length == 0 ? MeasureUnstatedTilePart() : size_t{length} - HEADER_SIZE;
    Require(index < tilesCount_ && segment.IsAtEnd() && size <= cursor_.GetRemainingSize(),
            "A tile of the JPEG 2000 stream is cut short or out of place");
    ByteCursor content = cursor_.ReadBlock(size);
    if (!content.IsAtEnd())
    {
      VisitHeaderUpTo(START_OF_DATA, content);
    }
  }

  // A length of 0 stands for all up to the end of the codestream. Coded data holds no marker above
  // 0xff8f, so the first end marker past the tile part's header ends it, whatever follows.
  size_t MeasureUnstatedTilePart() const
  {
    ByteCursor header = cursor_;
    for (uint16_t marker = header.ReadUint16(); marker != START_OF_DATA;
         marker = header.ReadUint16())
    {
      ReadMarkerSegment(header);
    }
    const size_t dataStart = cursor_.GetRemainingSize() - header.GetRemainingSize();
    return cursor_.GetRemainingBytes().find("\xff\xd9", dataStart);
  }

  ByteCursor cursor_;
  const size_t size_;
  StreamHeader header_;
  uint64_t tilesCount_ = 0;
  unsigned layersCount_ = 0;
  std::map<uint16_t, TileParts> tiles_;
};
}  // namespace

StreamHeader CheckJpeg2000Stream(std::string_view stream)
{
  const ByteCursor cursor(stream, ByteCursor::Order::BigEndian);
  CodestreamWalker walker(cursor.StartsWith(JP2_SIGNATURE) ? SkipBoxes(cursor) : cursor);
  StreamHeader header = walker.Walk();
  header.endOffset = stream.size() - walker.GetRemainingSize() - END_OF_CODESTREAM_SIZE;
  return header;
}

bool StartsJpeg2000Stream(std::string_view fragment)
{
  const ByteCursor cursor(fragment);
  return cursor.StartsWith(CODESTREAM_SIGNATURE) || cursor.StartsWith(JP2_SIGNATURE);
}
}  // namespace TessarkPlugins
