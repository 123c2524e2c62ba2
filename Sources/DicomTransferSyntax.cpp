#include "Sources/DicomTransferSyntax.h"

#include "Sources/TessarkException.h"

namespace Tessark
{
namespace
{
enum Status
{
  CURRENT,
  RETIRED
};

struct Row
{
  DicomTransferSyntax syntax;
  const char* uid;
  Status status;
};

constexpr Row TRANSFER_SYNTAXES[] = {
    {DicomTransferSyntax_LittleEndianImplicit, "1.2.840.10008.1.2", CURRENT},
    {DicomTransferSyntax_LittleEndianExplicit, "1.2.840.10008.1.2.1", CURRENT},
    {DicomTransferSyntax_DeflatedLittleEndianExplicit, "1.2.840.10008.1.2.1.99", CURRENT},
    {DicomTransferSyntax_BigEndianExplicit, "1.2.840.10008.1.2.2", CURRENT},
    {DicomTransferSyntax_JPEGProcess1, "1.2.840.10008.1.2.4.50", CURRENT},
    {DicomTransferSyntax_JPEGProcess2_4, "1.2.840.10008.1.2.4.51", CURRENT},
    {DicomTransferSyntax_JPEGProcess3_5, "1.2.840.10008.1.2.4.52", RETIRED},
    {DicomTransferSyntax_JPEGProcess6_8, "1.2.840.10008.1.2.4.53", RETIRED},
    {DicomTransferSyntax_JPEGProcess7_9, "1.2.840.10008.1.2.4.54", RETIRED},
    {DicomTransferSyntax_JPEGProcess10_12, "1.2.840.10008.1.2.4.55", RETIRED},
    {DicomTransferSyntax_JPEGProcess11_13, "1.2.840.10008.1.2.4.56", RETIRED},
    {DicomTransferSyntax_JPEGProcess14, "1.2.840.10008.1.2.4.57", CURRENT},
    {DicomTransferSyntax_JPEGProcess15, "1.2.840.10008.1.2.4.58", RETIRED},
    {DicomTransferSyntax_JPEGProcess16_18, "1.2.840.10008.1.2.4.59", RETIRED},
    {DicomTransferSyntax_JPEGProcess17_19, "1.2.840.10008.1.2.4.60", RETIRED},
    {DicomTransferSyntax_JPEGProcess20_22, "1.2.840.10008.1.2.4.61", RETIRED},
    {DicomTransferSyntax_JPEGProcess21_23, "1.2.840.10008.1.2.4.62", RETIRED},
    {DicomTransferSyntax_JPEGProcess24_26, "1.2.840.10008.1.2.4.63", RETIRED},
    {DicomTransferSyntax_JPEGProcess25_27, "1.2.840.10008.1.2.4.64", RETIRED},
    {DicomTransferSyntax_JPEGProcess28, "1.2.840.10008.1.2.4.65", RETIRED},
    {DicomTransferSyntax_JPEGProcess29, "1.2.840.10008.1.2.4.66", RETIRED},
    {DicomTransferSyntax_JPEGProcess14SV1, "1.2.840.10008.1.2.4.70", CURRENT},
    {DicomTransferSyntax_JPEGLSLossless, "1.2.840.10008.1.2.4.80", CURRENT},
    {DicomTransferSyntax_JPEGLSLossy, "1.2.840.10008.1.2.4.81", CURRENT},
    {DicomTransferSyntax_JPEG2000LosslessOnly, "1.2.840.10008.1.2.4.90", CURRENT},
    {DicomTransferSyntax_JPEG2000, "1.2.840.10008.1.2.4.91", CURRENT},
    {DicomTransferSyntax_JPEG2000MulticomponentLosslessOnly, "1.2.840.10008.1.2.4.92", CURRENT},
    {DicomTransferSyntax_JPEG2000Multicomponent, "1.2.840.10008.1.2.4.93", CURRENT},
    {DicomTransferSyntax_JPIPReferenced, "1.2.840.10008.1.2.4.94", CURRENT},
    {DicomTransferSyntax_JPIPReferencedDeflate, "1.2.840.10008.1.2.4.95", CURRENT},
    {DicomTransferSyntax_MPEG2MainProfileAtMainLevel, "1.2.840.10008.1.2.4.100", CURRENT},
    {DicomTransferSyntax_MPEG2MainProfileAtHighLevel, "1.2.840.10008.1.2.4.101", CURRENT},
    {DicomTransferSyntax_MPEG4HighProfileLevel4_1, "1.2.840.10008.1.2.4.102", CURRENT},
    {DicomTransferSyntax_MPEG4BDcompatibleHighProfileLevel4_1, "1.2.840.10008.1.2.4.103", CURRENT},
    {DicomTransferSyntax_MPEG4HighProfileLevel4_2_For2DVideo, "1.2.840.10008.1.2.4.104", CURRENT},
    {DicomTransferSyntax_MPEG4HighProfileLevel4_2_For3DVideo, "1.2.840.10008.1.2.4.105", CURRENT},
    {DicomTransferSyntax_MPEG4StereoHighProfileLevel4_2, "1.2.840.10008.1.2.4.106", CURRENT},
    {DicomTransferSyntax_HEVCMainProfileLevel5_1, "1.2.840.10008.1.2.4.107", CURRENT},
    {DicomTransferSyntax_HEVCMain10ProfileLevel5_1, "1.2.840.10008.1.2.4.108", CURRENT},
    {DicomTransferSyntax_RLELossless, "1.2.840.10008.1.2.5", CURRENT},
    {DicomTransferSyntax_RFC2557MimeEncapsulation, "1.2.840.10008.1.2.6.1", RETIRED},
    {DicomTransferSyntax_XML, "1.2.840.10008.1.2.6.2", RETIRED},
    {DicomTransferSyntax_JPEGXLLossless, "1.2.840.10008.1.2.4.110", CURRENT},
    {DicomTransferSyntax_JPEGXLJPEGRecompression, "1.2.840.10008.1.2.4.111", CURRENT},
    {DicomTransferSyntax_JPEGXL, "1.2.840.10008.1.2.4.112", CURRENT},
    {DicomTransferSyntax_HighThroughputJPEG2000LosslessOnly, "1.2.840.10008.1.2.4.201", CURRENT},
    {DicomTransferSyntax_HighThroughputJPEG2000withRPCLOptionsLosslessOnly,
     "1.2.840.10008.1.2.4.202", CURRENT},
    {DicomTransferSyntax_HighThroughputJPEG2000, "1.2.840.10008.1.2.4.203", CURRENT},
};

const Row& GetRow(DicomTransferSyntax syntax)
{
  for (const Row& row : TRANSFER_SYNTAXES)
  {
    if (row.syntax == syntax)
    {
      return row;
    }
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange);
}
}  // namespace

const char* GetTransferSyntaxUid(DicomTransferSyntax syntax)
{
  return GetRow(syntax).uid;
}

bool IsRetiredTransferSyntax(DicomTransferSyntax syntax)
{
  return GetRow(syntax).status == RETIRED;
}

bool LookupTransferSyntax(DicomTransferSyntax& target, const std::string& uid)
{
  for (const Row& row : TRANSFER_SYNTAXES)
  {
    if (row.uid == uid)
    {
      target = row.syntax;
      return true;
    }
  }
  return false;
}

DicomTransferSyntax GetTransferSyntax(const std::string& uid)
{
  DicomTransferSyntax syntax;
  if (!LookupTransferSyntax(syntax, uid))
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange, "Unknown transfer syntax: " + uid);
  }
  return syntax;
}

void GetAllDicomTransferSyntaxes(std::set<DicomTransferSyntax>& target)
{
  target.clear();
  for (const Row& row : TRANSFER_SYNTAXES)
  {
    target.insert(row.syntax);
  }
}
}  // namespace Tessark
