#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The frame of DICOM PS3.5 annex G: a header, then one segment for each byte of a pixel. The
// segments of a sample go from its most significant byte to its least.
namespace TessarkPlugins
{
// Rejects a header whose offsets do not ascend within the stream, as in Require.h.
std::vector<std::string_view> SplitRleSegments(std::string_view stream);

// Whether the bytes begin with a whole header whose offsets ascend, wherever they point.
bool StartsRleStream(std::string_view bytes);

// Of the bytes that the packets of a segment take to give a whole plane: the segment's size if
// they never do.
size_t MeasureRleSegment(std::string_view segment, size_t planeSize);

// At most 15 segments.
std::string JoinRleSegments(const std::vector<std::string_view>& segments);

// Follows the bytes of one RLE frame as they come, and tells whether those so far already hold the
// whole frame: its header, and packets that give each segment a full plane before its end, the
// last segment included. It reads only the packets' counts, so it neither decodes nor copies, and
// it stops reading once the frame is whole. Never raises.
class RleFrameGauge
{
public:
  explicit RleFrameGauge(size_t planeSize) : planeSize_(planeSize) {}

  // The bytes that follow those added before.
  void Add(std::string_view bytes);

  bool IsWhole() const { return state_ == State::Whole; }

  // Of the bytes read so far: once the frame is whole, of those that it takes.
  uint64_t GetSize() const { return position_; }

private:
  enum class State
  {
    Header,
    Segments,
    Whole,
    Broken  // Cannot become whole, whatever follows
  };

  void ReadHeader();
  bool IsInLastSegment() const { return segment_ == ends_.size(); }

  const size_t planeSize_;
  State state_ = State::Header;
  std::string header_;
  std::vector<uint64_t> ends_;  // Of each segment but the last
  uint64_t position_ = 0;       // Of the next byte, from the start of the frame
  size_t segment_ = 0;
  uint64_t produced_ = 0;      // By the whole packets of the current segment
  uint64_t pending_ = 0;       // Bytes of the current packet yet to come
  uint64_t packetOutput_ = 0;  // What the current packet gives once whole
};

// Where in a little-endian pixel the byte of a segment is.
constexpr size_t GetRleByteOffset(size_t segment, size_t sampleSize)
{
  const size_t rank = segment % sampleSize;
  return (segment - rank) + (sampleSize - 1 - rank);
}
}  // namespace TessarkPlugins
