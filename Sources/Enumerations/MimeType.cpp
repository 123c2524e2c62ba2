/*
 * Translates MIME types to text and back through one table that serves both directions. A type may
 * have several rows, which is how aliases are read, and one type is written without having a row
 * at all. The two readers differ in how they report unknown text: one returns false, the other
 * raises.
 */
#include "Sources/Enumerations.h"
#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
constexpr Named<MimeType> MIME_TYPES[] = {
    {MimeType_Binary, "application/octet-stream"},
    {MimeType_Css, "text/css"},
    {MimeType_Dicom, "application/dicom"},
    {MimeType_Gif, "image/gif"},
    {MimeType_Gzip, "application/gzip"},
    {MimeType_Html, "text/html"},
    {MimeType_JavaScript, "application/javascript"},
    {MimeType_Jpeg, "image/jpeg"},
    {MimeType_Jpeg2000, "image/jp2"},
    {MimeType_Json, "application/json"},
    {MimeType_NaCl, "application/x-nacl"},
    {MimeType_PNaCl, "application/x-pnacl"},
    {MimeType_Pam, "image/x-portable-arbitrarymap"},
    {MimeType_Pdf, "application/pdf"},
    {MimeType_PlainText, "text/plain"},
    {MimeType_Png, "image/png"},
    {MimeType_Svg, "image/svg+xml"},
    {MimeType_WebAssembly, "application/wasm"},
    {MimeType_Xml, "application/xml"},
    {MimeType_Woff, "application/x-font-woff"},
    {MimeType_Woff2, "font/woff2"},
    {MimeType_Zip, "application/zip"},
    {MimeType_DicomWebJson, "application/dicom+json"},
    {MimeType_DicomWebXml, "application/dicom+xml"},
    {MimeType_Ico, "image/x-icon"},
    {MimeType_Mtl, "model/mtl"},
    {MimeType_Obj, "model/obj"},
    {MimeType_Stl, "model/stl"},

    // Aliases: read, but never written.
    {MimeType_Jpeg, "image/jpg"},
    {MimeType_Json, "application/json; charset=utf-8"},
    {MimeType_Xml, "text/xml"},
};
}  // namespace

const char* EnumerationToString(MimeType type)
{
  // This text has no row in the table, so it is written here but not recognised by the two readers
  // below.
  if (type == MimeType_PrometheusText)
  {
    return "text/plain; version=0.0.4";
  }
  return NameOf(MIME_TYPES, type);
}

bool LookupMimeType(MimeType& target, const std::string& text)
{
  const auto type = LookupValue(MIME_TYPES, text);
  // The target keeps its previous value when the text is unknown, so a caller may preset a
  // default.
  if (type)
  {
    target = *type;
  }
  return type.has_value();
}

MimeType StringToMimeType(const std::string& text)
{
  return ValueOf(MIME_TYPES, text);
}
}  // namespace Tessark
