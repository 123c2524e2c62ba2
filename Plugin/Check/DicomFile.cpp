#include "Plugin/Check/DicomFile.h"

#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Check/Structure.h"
#include "Sources/DicomFormat/ElementEncoding.h"

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <algorithm>

namespace TessarkPlugins
{
namespace
{
// Counts the inflated bytes when `target` is null, else writes them there, up to `size`.
size_t Inflate(std::string_view deflated, char* target, size_t size)
{
  namespace io = boost::iostreams;
  io::zlib_params parameters;
  parameters.noheader = true;
  io::zlib_decompressor decompressor(parameters);
  io::filtering_istream stream;
  stream.push(boost::ref(decompressor));
  stream.push(io::array_source(deflated.data(), deflated.size()));

  size_t inflated = 0;
  char block[16 << 10];
  for (;;)
  {
    char* place = target == nullptr ? block : target + inflated;
    const size_t room =
        target == nullptr ? sizeof(block) : std::min(sizeof(block), size - inflated);
    const std::streamsize count = stream.read(place, static_cast<std::streamsize>(room)).gcount();
    if (count <= 0)
    {
      break;
    }
    inflated += static_cast<size_t>(count);
    Require(inflated <= GetExpansionLimit(deflated.size()),
            "The deflated dataset expands beyond reason");
  }
  Require(!stream.bad() && (target != nullptr || decompressor.filter().eof()),
          "The deflated dataset is damaged");
  return inflated;
}

// Twice, the first time only to count: a string that grows holds its old and its new bytes at
// once, and an allocator need not hand back blocks joined at the end.
std::string Inflate(std::string_view deflated)
{
  std::string inflated(Inflate(deflated, nullptr, 0), '\0');
  Require(Inflate(deflated, inflated.data(), inflated.size()) == inflated.size(),
          "The deflated dataset is damaged");
  return inflated;
}
}  // namespace

DicomFile::DicomFile(std::string_view bytes, SyntaxQuery isKnownToGdcm)
{
  Tessark::ByteCursor cursor(bytes);
  Tessark::ElementEncoding::SkipFilePrefix(cursor);
  meta_ = ReadMetaInformation(cursor);
  std::string_view content = cursor.GetRemainingBytes();

  const std::string_view uid = meta_.GetText(Tessark::DICOM_TAG_TRANSFER_SYNTAX_UID);
  if (uid == Uid::DEFLATED)
  {
    inflated_ = Inflate(content);
    content = inflated_;
  }

  const Encoding encoding = GuessEncoding(content);
  syntax_ = uid.empty() ? &GetNativeSyntax(encoding) : LookupSyntax(uid);
  if (syntax_ == nullptr)
  {
    Reject(isKnownToGdcm(uid)
               ? "The transfer syntax is known to GDCM, but this plugin does not take it"
               : "The transfer syntax is unknown to GDCM");
  }
  Require(syntax_->encoding.order == encoding.order,
          "The dataset does not have the byte order of its transfer syntax");

  if (syntax_->codec == Codec::Native && syntax_->encoding.hasExplicitVr != encoding.hasExplicitVr)
  {
    syntax_ = &GetNativeSyntax(encoding);
    isMislabelled_ = true;
  }
  dataSet_ = ReadDataSet(content, encoding);
}
}  // namespace TessarkPlugins
