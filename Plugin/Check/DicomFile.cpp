#include "Plugin/Check/DicomFile.h"

#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Check/Structure.h"
#include "Sources/DicomFormat/ElementEncoding.h"

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <algorithm>
#include <vector>

namespace TessarkPlugins
{
namespace
{
std::string Inflate(std::string_view deflated)
{
  namespace io = boost::iostreams;
  io::zlib_params parameters;
  parameters.noheader = true;
  io::zlib_decompressor decompressor(parameters);
  io::filtering_istream stream;
  stream.push(boost::ref(decompressor));
  stream.push(io::array_source(deflated.data(), deflated.size()));

  // In blocks joined at the end, since a string that grows holds its old and its new bytes at
  // once. The allocator hands the large blocks back as soon as they are joined.
  std::vector<std::string> blocks;
  size_t size = 0;
  for (size_t blockSize = 64 << 10;; blockSize = std::min<size_t>(2 * blockSize, 64 << 20))
  {
    std::string block(blockSize, '\0');
    block.resize(static_cast<size_t>(stream.read(block.data(), blockSize).gcount()));
    if (block.empty())
    {
      break;
    }
    size += block.size();
    Require(size <= GetExpansionLimit(deflated.size()),
            "The deflated dataset expands beyond reason");
    blocks.push_back(std::move(block));
  }
  Require(!stream.bad() && decompressor.filter().eof(), "The deflated dataset is damaged");

  std::string inflated;
  inflated.reserve(size);
  for (std::string& block : blocks)
  {
    inflated += block;
    std::string().swap(block);
  }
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
