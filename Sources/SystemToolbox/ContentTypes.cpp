#include "Sources/Logging.h"
#include "Sources/NameTable.h"
#include "Sources/SystemToolbox.h"
#include "Sources/Toolbox.h"

#include <algorithm>
#include <iterator>

namespace Tessark
{
namespace
{
// clang-format off
constexpr Named<MimeType> EXTENSIONS[] = {
  {MimeType_PlainText, ".txt"},
  {MimeType_Html, ".html"},
  {MimeType_Xml, ".xml"},
  {MimeType_Css, ".css"},
  {MimeType_JavaScript, ".js"},
  {MimeType_Json, ".json"},
  {MimeType_Json, ".nmf"},
  {MimeType_Pdf, ".pdf"},
  {MimeType_WebAssembly, ".wasm"},
  {MimeType_NaCl, ".nexe"},
  {MimeType_PNaCl, ".pexe"},
  {MimeType_Dicom, ".dcm"},
  {MimeType_Jpeg, ".jpg"},
  {MimeType_Jpeg, ".jpeg"},
  {MimeType_Gif, ".gif"},
  {MimeType_Png, ".png"},
  {MimeType_Pam, ".pam"},
  {MimeType_Svg, ".svg"},
  {MimeType_Woff, ".woff"},
  {MimeType_Woff2, ".woff2"},
  {MimeType_Ico, ".ico"},
  {MimeType_Gzip, ".gz"},
  {MimeType_Zip, ".zip"},
  {MimeType_Mtl, ".mtl"},
  {MimeType_Obj, ".obj"},
  {MimeType_Stl, ".stl"},
};
// clang-format on

constexpr MimeType COMPRESSIBLE_MIME_TYPES[] = {
    MimeType_Css,          MimeType_Html,
    MimeType_JavaScript,   MimeType_Json,
    MimeType_Pam,          MimeType_Pdf,
    MimeType_PlainText,    MimeType_WebAssembly,
    MimeType_Xml,          MimeType_PrometheusText,
    MimeType_DicomWebJson, MimeType_DicomWebXml,
};

constexpr const char* COMPRESSIBLE_CONTENT_TYPES[] = {
    "application/json",
    "application/xml",
    "application/dicom+json",
    "application/dicom+xml",
    "application/pdf",
    "text/css",
    "text/html",
    "application/javascript",
    "text/plain",
    "application/wasm",
    "text/xml",
};
}  // namespace

MimeType SystemToolbox::AutodetectMimeType(const boost::filesystem::path& path)
{
  std::string extension = path.extension().string();
  Toolbox::ToLowerCase(extension);

  if (const std::optional<MimeType> mime = LookupValue(EXTENSIONS, extension))
  {
    return *mime;
  }
  LOG(INFO) << "Unknown MIME type for extension \"" << extension << "\"";
  return MimeType_Binary;
}

bool SystemToolbox::IsContentCompressible(MimeType mime)
{
  return std::count(std::begin(COMPRESSIBLE_MIME_TYPES), std::end(COMPRESSIBLE_MIME_TYPES), mime) !=
         0;
}

bool SystemToolbox::IsContentCompressible(const std::string& contentType)
{
  return std::any_of(std::begin(COMPRESSIBLE_CONTENT_TYPES), std::end(COMPRESSIBLE_CONTENT_TYPES),
                     [&](const char* type) { return contentType.find(type) != std::string::npos; });
}
}  // namespace Tessark
