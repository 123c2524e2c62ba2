/*
 * Keeps one constant table of transfer syntaxes and searches it by UID, or picks its uncompressed
 * row for an encoding. Both functions hand out the table's own rows, which last as long as the
 * program, so callers neither free nor copy them.
 */
#include "Plugin/Check/Syntax.h"

namespace TessarkPlugins
{
namespace
{
// Syntax ends in two bools, so a swapped pair would still compile; these names show which is
// which.
constexpr bool LOSSY = true;
constexpr bool LOSSLESS = false;
constexpr bool WRITABLE = true;
constexpr bool READ_ONLY = false;

// Each UID may stand here once, since the search stops at its first match. The order of rows is
// otherwise free.
constexpr Syntax SYNTAXES[] = {
    {Uid::IMPLICIT, IMPLICIT_LITTLE_ENDIAN, Codec::Native, LOSSLESS, WRITABLE},
    {Uid::EXPLICIT, EXPLICIT_LITTLE_ENDIAN, Codec::Native, LOSSLESS, WRITABLE},
    {Uid::DEFLATED, EXPLICIT_LITTLE_ENDIAN, Codec::Native, LOSSLESS, WRITABLE},
    {Uid::BIG_ENDIAN_EXPLICIT, EXPLICIT_BIG_ENDIAN, Codec::Native, LOSSLESS, WRITABLE},
    {Uid::BIG_ENDIAN_PIXELS, IMPLICIT_LITTLE_ENDIAN, Codec::Native, LOSSLESS, READ_ONLY},
    {"1.2.840.10008.1.2.5", EXPLICIT_LITTLE_ENDIAN, Codec::Rle, LOSSLESS, WRITABLE},
    {Uid::JPEG_BASELINE, EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSY, WRITABLE},
    {"1.2.840.10008.1.2.4.51", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSY, WRITABLE},
    {"1.2.840.10008.1.2.4.52", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.53", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.55", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.57", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSLESS, WRITABLE},
    {"1.2.840.10008.1.2.4.70", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg, LOSSLESS, WRITABLE},
    {"1.2.840.10008.1.2.4.80", EXPLICIT_LITTLE_ENDIAN, Codec::JpegLs, LOSSLESS, WRITABLE},
    {"1.2.840.10008.1.2.4.81", EXPLICIT_LITTLE_ENDIAN, Codec::JpegLs, LOSSY, WRITABLE},
    {"1.2.840.10008.1.2.4.90", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg2000, LOSSLESS, WRITABLE},
    {"1.2.840.10008.1.2.4.91", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg2000, LOSSY, WRITABLE},
    {"1.2.840.10008.1.2.4.92", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg2000, LOSSLESS, WRITABLE},
    {"1.2.840.10008.1.2.4.93", EXPLICIT_LITTLE_ENDIAN, Codec::Jpeg2000, LOSSY, WRITABLE},
    {"1.2.840.10008.1.2.4.100", EXPLICIT_LITTLE_ENDIAN, Codec::Video, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.101", EXPLICIT_LITTLE_ENDIAN, Codec::Video, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.102", EXPLICIT_LITTLE_ENDIAN, Codec::Video, LOSSY, READ_ONLY},
    {"1.2.840.10008.1.2.4.103", EXPLICIT_LITTLE_ENDIAN, Codec::Video, LOSSY, READ_ONLY},
};
}  // namespace

const Syntax* LookupSyntax(std::string_view uid)
{
  // By reference, since the address of a copy would dangle after the return.
  for (const Syntax& syntax : SYNTAXES)
  {
    // Compares whole strings: "1.2.840.10008.1.2.1" does not match the row ending in ".1.99", and
    // a UID with its padding still on matches nothing.
    if (syntax.uid == uid)
    {
      return &syntax;
    }
  }
  return nullptr;
}

const Syntax& GetNativeSyntax(Encoding encoding)
{
  // Big-endian has one row, with explicit VR, so `hasExplicitVr` is not looked at here.
  if (encoding.order == ByteOrder::BigEndian)
  {
    return *LookupSyntax(Uid::BIG_ENDIAN_EXPLICIT);
  }
  // Dereferenced unchecked, so these rows must stay in the table. The deflated syntax shares the
  // explicit encoding, but is never the answer.
  return *LookupSyntax(encoding.hasExplicitVr ? Uid::EXPLICIT : Uid::IMPLICIT);
}
}  // namespace TessarkPlugins
