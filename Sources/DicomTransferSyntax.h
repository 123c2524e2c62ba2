/*
 * Gives each encoding of a DICOM data set a number and declares the conversions between these
 * numbers and their UIDs. A UID that may well be unknown goes through LookupTransferSyntax(), and
 * one whose absence is an error goes through GetTransferSyntax(); GetTransferSyntaxUid() leads
 * back to the text. Because the enumeration has a fixed int32_t base, a variable can hold a number
 * that no enumerator names, which is why the functions taking a syntax have to be ready to refuse
 * one.
 */
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace Tessark
{
// The values run from 0 to 47 without gaps or repeats, and each is written out, so reordering the
// lines does not renumber anything.
enum DicomTransferSyntax : int32_t
{
  DicomTransferSyntax_LittleEndianImplicit = 0,
  DicomTransferSyntax_LittleEndianExplicit = 1,
  // The data set is deflated as a whole, not just its pixels, so it must be inflated before its
  // tags can be read.
  DicomTransferSyntax_DeflatedLittleEndianExplicit = 2,
  DicomTransferSyntax_BigEndianExplicit = 3,
  DicomTransferSyntax_JPEGProcess1 = 4,
  DicomTransferSyntax_JPEGProcess2_4 = 5,
  DicomTransferSyntax_JPEGProcess3_5 = 6,
  DicomTransferSyntax_JPEGProcess6_8 = 7,
  DicomTransferSyntax_JPEGProcess7_9 = 8,
  DicomTransferSyntax_JPEGProcess10_12 = 9,
  DicomTransferSyntax_JPEGProcess11_13 = 10,
  DicomTransferSyntax_JPEGProcess14 = 11,
  DicomTransferSyntax_JPEGProcess15 = 12,
  DicomTransferSyntax_JPEGProcess16_18 = 13,
  DicomTransferSyntax_JPEGProcess17_19 = 14,
  DicomTransferSyntax_JPEGProcess20_22 = 15,
  DicomTransferSyntax_JPEGProcess21_23 = 16,
  DicomTransferSyntax_JPEGProcess24_26 = 17,
  DicomTransferSyntax_JPEGProcess25_27 = 18,
  DicomTransferSyntax_JPEGProcess28 = 19,
  DicomTransferSyntax_JPEGProcess29 = 20,
  DicomTransferSyntax_JPEGProcess14SV1 = 21,
  DicomTransferSyntax_JPEGLSLossless = 22,
  DicomTransferSyntax_JPEGLSLossy = 23,
  DicomTransferSyntax_JPEG2000LosslessOnly = 24,
  // Permits lossless as well as lossy compression, so this value alone does not tell whether
  // pixels were altered; JPEG2000LosslessOnly does.
  DicomTransferSyntax_JPEG2000 = 25,
  DicomTransferSyntax_JPEG2000MulticomponentLosslessOnly = 26,
  DicomTransferSyntax_JPEG2000Multicomponent = 27,
  DicomTransferSyntax_JPIPReferenced = 28,
  DicomTransferSyntax_JPIPReferencedDeflate = 29,
  DicomTransferSyntax_MPEG2MainProfileAtMainLevel = 30,
  DicomTransferSyntax_MPEG2MainProfileAtHighLevel = 31,
  DicomTransferSyntax_MPEG4HighProfileLevel4_1 = 32,
  DicomTransferSyntax_MPEG4BDcompatibleHighProfileLevel4_1 = 33,
  DicomTransferSyntax_MPEG4HighProfileLevel4_2_For2DVideo = 34,
  DicomTransferSyntax_MPEG4HighProfileLevel4_2_For3DVideo = 35,
  DicomTransferSyntax_MPEG4StereoHighProfileLevel4_2 = 36,
  DicomTransferSyntax_HEVCMainProfileLevel5_1 = 37,
  DicomTransferSyntax_HEVCMain10ProfileLevel5_1 = 38,
  DicomTransferSyntax_RLELossless = 39,
  DicomTransferSyntax_RFC2557MimeEncapsulation = 40,
  DicomTransferSyntax_XML = 41,
  DicomTransferSyntax_JPEGXLLossless = 42,
  DicomTransferSyntax_JPEGXLJPEGRecompression = 43,
  DicomTransferSyntax_JPEGXL = 44,
  DicomTransferSyntax_HighThroughputJPEG2000LosslessOnly = 45,
  DicomTransferSyntax_HighThroughputJPEG2000withRPCLOptionsLosslessOnly = 46,
  DicomTransferSyntax_HighThroughputJPEG2000 = 47,
};

// Both raise ParameterOutOfRange for a value without an enumerator. The UID is a static text.
const char* GetTransferSyntaxUid(DicomTransferSyntax syntax);
// Being retired does not make a value invalid: it still has its enumerator, so it gets an answer
// and not an exception.
bool IsRetiredTransferSyntax(DicomTransferSyntax syntax);

// Compares byte for byte: a UID that still has its padding is not found.
bool LookupTransferSyntax(DicomTransferSyntax& target, const std::string& uid);

// Raises ParameterOutOfRange where LookupTransferSyntax() answers false.
DicomTransferSyntax GetTransferSyntax(const std::string& uid);

// Replaces the content of "target".
void GetAllDicomTransferSyntaxes(std::set<DicomTransferSyntax>& target);
}  // namespace Tessark
