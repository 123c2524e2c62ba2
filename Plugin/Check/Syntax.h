#pragma once

#include "Sources/DicomFormat/ByteCursor.h"

#include <string_view>

namespace TessarkPlugins
{
using ByteOrder = Tessark::ByteCursor::Order;

// How the data elements of a dataset are laid out.
struct Encoding
{
  bool hasExplicitVr;
  ByteOrder order;
};

constexpr Encoding IMPLICIT_LITTLE_ENDIAN = {false, ByteOrder::LittleEndian};
constexpr Encoding EXPLICIT_LITTLE_ENDIAN = {true, ByteOrder::LittleEndian};
constexpr Encoding EXPLICIT_BIG_ENDIAN = {true, ByteOrder::BigEndian};

enum class Codec
{
  Native,
  Rle,
  Jpeg,
  JpegLs,
  Jpeg2000,
  Video  // GDCM knows these syntaxes, but has no codec for them
};

namespace Uid
{
constexpr std::string_view IMPLICIT = "1.2.840.10008.1.2";
constexpr std::string_view EXPLICIT = "1.2.840.10008.1.2.1";
constexpr std::string_view DEFLATED = "1.2.840.10008.1.2.1.99";
constexpr std::string_view BIG_ENDIAN_EXPLICIT = "1.2.840.10008.1.2.2";
constexpr std::string_view JPEG_BASELINE = "1.2.840.10008.1.2.4.50";

// Private to GE: implicit VR little endian, except that the pixels are big-endian.
constexpr std::string_view BIG_ENDIAN_PIXELS = "1.2.840.113619.5.2";
}  // namespace Uid

// A transfer syntax that GDCM knows and this plugin takes. There is one object for each, so
// addresses can be compared.
struct Syntax
{
  std::string_view uid;  // Zero-terminated
  Encoding encoding;
  Codec codec;
  bool isLossy;
  bool isWritable;
};

// Null for a UID that this plugin does not take.
const Syntax* LookupSyntax(std::string_view uid);

// Whether GDCM knows a transfer syntax. The check includes nothing of GDCM, so its caller tells it,
// for a rejection to say whether GDCM or this plugin lacks a syntax.
using SyntaxQuery = bool (*)(std::string_view uid);

const Syntax& GetNativeSyntax(Encoding encoding);
}  // namespace TessarkPlugins
