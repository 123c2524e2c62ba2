/*
 * Splits, joins and measures DICOM RLE frames without decoding their pixels. ReadSegmentStarts is
 * the one parser of the header, shared by splitting, detection and RleFrameGauge. The gauge is a
 * state machine that goes from the header to the segments and ends as whole or broken, keeping all
 * its progress in members so that a frame may arrive in pieces cut anywhere. MeasureRleSegment
 * reuses it by putting a made-up header before a lone segment.
 */
#include "Plugin/Check/RleStream.h"

#include "Plugin/Check/Require.h"
#include "Sources/DicomFormat/ByteCursor.h"

#include <boost/endian/buffers.hpp>

#include <algorithm>
#include <functional>

namespace TessarkPlugins
{
namespace
{
// With the count in front, 15 offsets of 4 bytes fill the header exactly: 4 + 15 * 4 = 64.
constexpr size_t MAX_SEGMENTS = 15;
constexpr size_t HEADER_SIZE = 64;

// Where each segment starts, if the header has 1 to 15 of them and the first right after it; empty
// otherwise.
std::vector<size_t> ReadSegmentStarts(Tessark::ByteCursor header)
{
  const uint32_t count = header.ReadUint32();
  if (count < 1 || count > MAX_SEGMENTS)
  {
    return {};
  }
  // The count has been checked by now, so arbitrary bytes cannot ask for a huge vector. Offsets
  // beyond the count are ignored.
  std::vector<size_t> starts(count);
  for (size_t& start : starts)
  {
    start = header.ReadUint32();
  }
  return starts.front() == HEADER_SIZE ? starts : std::vector<size_t>();
}

bool Ascend(const std::vector<size_t>& starts)
{
  // Looks for a start that is not below the next one. Equal starts, as in 64, 100, 100, fail too,
  // so no segment but the last can be empty.
  return std::adjacent_find(starts.begin(), starts.end(), std::greater_equal<>()) == starts.end();
}
}  // namespace

std::vector<std::string_view> SplitRleSegments(std::string_view stream)
{
  Tessark::ByteCursor rest(stream);
  const std::vector<size_t> starts = ReadSegmentStarts(rest.ReadBlock(HEADER_SIZE));
  Require(!starts.empty(), "A frame does not start with an RLE header");

  std::vector<std::string_view> segments;
  for (size_t i = 0; i < starts.size(); i++)
  {
    const size_t end = i + 1 < starts.size() ? starts[i + 1] : stream.size();
    Require(starts[i] < end && end <= stream.size(), "An RLE segment lies outside its frame");
    // The cursor already stands at starts[i]: the first segment follows the header, and each read
    // ends where the next segment starts. The check above must come first, or the size could wrap.
    segments.push_back(rest.ReadBytes(end - starts[i]));
  }
  return segments;
}

bool StartsRleStream(std::string_view bytes)
{
  if (bytes.size() < HEADER_SIZE)
  {
    return false;
  }
  const std::vector<size_t> starts = ReadSegmentStarts(Tessark::ByteCursor(bytes));
  return !starts.empty() && Ascend(starts);
}

size_t MeasureRleSegment(std::string_view segment, size_t planeSize)
{
  // The header of a frame of this one segment.
  std::string header(HEADER_SIZE, '\0');
  // The lowest bytes of two little-endian numbers: a count of 1, and a first offset of 64.
  header[0] = 1;
  header[4] = static_cast<char>(HEADER_SIZE);
  RleFrameGauge gauge(planeSize);
  gauge.Add(header);
  gauge.Add(segment);
  // For a plane of 4 bytes, a segment of 6 bytes with the count 3, four literals and a padding
  // byte measures 69 - 64 = 5.
  return gauge.IsWhole() ? gauge.GetSize() - HEADER_SIZE : segment.size();
}

std::string JoinRleSegments(const std::vector<std::string_view>& segments)
{
  boost::endian::little_uint32_buf_t header[1 + MAX_SEGMENTS] = {};
  static_assert(sizeof(header) == HEADER_SIZE);
  // The array has room for 15 offsets and the loop does not check, so the caller must keep to that
  // limit. Unused offsets stay 0.
  header[0] = segments.size();
  size_t size = HEADER_SIZE;
  for (size_t i = 0; i < segments.size(); i++)
  {
    header[1 + i] = size;
    size += segments[i].size();
  }

  std::string stream(reinterpret_cast<const char*>(header), HEADER_SIZE);
  stream.reserve(size);
  for (const std::string_view segment : segments)
  {
    stream += segment;
  }
  return stream;
}

void RleFrameGauge::Add(std::string_view bytes)
{
  Tessark::ByteCursor cursor(bytes);
  while (!cursor.IsAtEnd() && (state_ == State::Header || state_ == State::Segments))
  {
    if (state_ == State::Header)
    {
      const size_t count = std::min(HEADER_SIZE - header_.size(), cursor.GetRemainingSize());
      header_ += cursor.ReadBytes(count);
      position_ += count;
      if (header_.size() == HEADER_SIZE)
      {
        ReadHeader();
      }
      continue;
    }

    // Must come before the room is computed, which is then at least 1, so every later branch makes
    // progress.
    if (!IsInLastSegment() && position_ == ends_[segment_])
    {
      // A packet that runs on into the next segment gives this one nothing.
      if (produced_ < planeSize_)
      {
        state_ = State::Broken;
        return;
      }
      segment_++;
      produced_ = 0;
      pending_ = 0;
      continue;
    }

    // The header does not tell where the last segment ends, so only the plane's size can end it.
    const uint64_t room = IsInLastSegment() ? UINT64_MAX : ends_[segment_] - position_;
    if (produced_ >= planeSize_)
    {
      // The rest of a segment beyond its plane is never read.
      const size_t count = std::min<uint64_t>(room, cursor.GetRemainingSize());
      cursor.Skip(count);
      position_ += count;
    }
    else if (pending_ == 0)
    {
      // A literal of count + 1 bytes, or one byte repeated 257 - count times; 128 is no packet.
      const uint8_t count = cursor.ReadUint8();
      position_++;
      // Count 2 announces 3 literals; count 254 announces one byte that gives 3. After 128 nothing
      // is pending, so the next byte is read as a new count.
      pending_ = count < 128 ? count + 1 : count > 128 ? 1 : 0;
      packetOutput_ = count < 128 ? count + 1 : 257 - count;
    }
    else
    {
      // A packet may be cut by the end of these bytes, and then goes on in the next call, or by
      // the end of its segment.
      const size_t count = std::min({pending_, room, uint64_t{cursor.GetRemainingSize()}});
      cursor.Skip(count);
      position_ += count;
      pending_ -= count;
      if (pending_ == 0)
      {
        // A packet counts only once all its bytes have come. It may overshoot the plane, hence the
        // comparison by >= and not by equality.
        produced_ += packetOutput_;
        if (IsInLastSegment() && produced_ >= planeSize_)
        {
          state_ = State::Whole;
        }
      }
    }
  }
}

void RleFrameGauge::ReadHeader()
{
  const std::vector<size_t> starts = ReadSegmentStarts(Tessark::ByteCursor(header_));
  if (starts.empty() || !Ascend(starts))
  {
    state_ = State::Broken;
    return;
  }
  // Each segment ends where the next one starts: starts of 64, 100 and 150 give ends of 100 and
  // 150. The size of this list is therefore the index of the last segment.
  ends_.assign(starts.begin() + 1, starts.end());
  state_ = State::Segments;
}
}  // namespace TessarkPlugins
