/*
 * Reads a file from front to back: prefix, meta information, then the dataset, which is inflated
 * first if the transfer syntax is the deflated one. The encoding is guessed from the dataset's own
 * bytes and then compared with the declared syntax, so inflating has to come before guessing.
 */
#include "Plugin/Check/DicomFile.h"

#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Inflater.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Check/Structure.h"
#include "Sources/DicomFormat/ElementEncoding.h"

namespace TessarkPlugins
{
DicomFile::DicomFile(std::string_view bytes, SyntaxQuery isKnownToGdcm)
{
  Tessark::ByteCursor cursor(bytes);
  Tessark::ElementEncoding::SkipFilePrefix(cursor);
  meta_ = ReadMetaInformation(cursor);
  std::string_view content = cursor.GetRemainingBytes();

  const std::string_view uid = meta_.GetText(Tessark::DICOM_TAG_TRANSFER_SYNTAX_UID);
  if (uid == Uid::DEFLATED)
  {
    inflated_ = Inflate(content, GetExpansionLimit(content.size()));
    content = inflated_.GetBytes();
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

  // Only an uncompressed file is relabelled. A compressed one keeps its declared syntax even if
  // its VRs are of the other kind, and its dataset is still read by the guessed encoding.
  if (syntax_->codec == Codec::Native && syntax_->encoding.hasExplicitVr != encoding.hasExplicitVr)
  {
    syntax_ = &GetNativeSyntax(encoding);
    isMislabelled_ = true;
  }
  dataSet_ = ReadDataSet(content, encoding);
}
}  // namespace TessarkPlugins
