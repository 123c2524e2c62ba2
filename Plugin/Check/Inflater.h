#pragma once

#include "Plugin/Check/MappedBuffer.h"

#include <cstdint>
#include <string_view>

namespace TessarkPlugins
{
// A raw deflated stream, without the header and trailer of zlib or gzip. Bytes after its final
// block are ignored. Errors are those of Require.h.

// What Inflate() has done so far: the bytes that zlib has produced, and those that CountInflated()
// has counted, if it ran.
struct InflateWork
{
  uint64_t inflated = 0;
  uint64_t counted = 0;
};

// Inflates `deflated` with zlib straight into a buffer that grows in place, so that the bytes are
// held once. Raises "The deflated dataset expands beyond reason" where they would pass `limit`,
// and "The deflated dataset is damaged" where zlib finds a fault. zlib inflates a 64th of the
// limit at a time. Where a step expands so far that the rest of the stream, at its rate, would
// pass the limit, CountInflated() reads the stream from its start and decides. So an ordinary
// stream costs one inflate; a bomb, what comes before it, a step or two of it and a reading of the
// codes; and no stream more than inflating the limit's worth and one reading. Where the address
// space is too limited to reserve room for the limit, CountInflated() sizes the stream first.
// zlib out of memory raises std::bad_alloc. Where given, `work` is kept up to date, also on the way
// to an error.
MappedBuffer Inflate(std::string_view deflated, uint64_t limit, InflateWork* work = nullptr);

// How many bytes `deflated` inflates to. Reads the codes and adds up their lengths, but produces no
// byte, so a long run costs what its few codes cost. Stops once the count passes `limit`, and
// returns that count, which exceeds `limit` by at most one match (258 bytes) or one stored block
// (65,535). Raises on the faults that zlib finds before then: a stream cut short, a code that
// assigns too many or too few codes, a symbol or distance that does not exist, a distance back
// beyond the start, a stored block whose two lengths disagree. The count is exact where zlib
// inflates the stream.
uint64_t CountInflated(std::string_view deflated, uint64_t limit);
}  // namespace TessarkPlugins
