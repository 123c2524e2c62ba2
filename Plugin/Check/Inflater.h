#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TessarkPlugins
{
// A raw deflated stream, without the header and trailer of zlib or gzip. Bytes after its final
// block are ignored. Errors are those of Require.h.

// How many bytes `deflated` inflates to. Reads the codes and adds up their lengths, but produces no
// byte, so a long run costs what its few codes cost. Stops once the count passes `limit`, and
// returns that count, which exceeds `limit` by at most one match (258 bytes) or one stored block
// (65,535). Raises on the faults that zlib finds before then: a stream cut short, a code that
// assigns too many or too few codes, a symbol or distance that does not exist, a distance back
// beyond the start, a stored block whose two lengths disagree. The count is exact where zlib
// inflates the stream.
uint64_t CountInflated(std::string_view deflated, uint64_t limit);

// Inflates `deflated` with zlib straight into `target`, which must be exactly its size.
void InflateInto(std::string_view deflated, char* target, size_t size);
}  // namespace TessarkPlugins
