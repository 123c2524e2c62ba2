#include "Sources/DicomFormat/DicomTag.h"

#include "Sources/TessarkException.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>
#include <ostream>
#include <string_view>

namespace Tessark
{
namespace
{
constexpr DicomTag PATIENT_MODULE[] = {
    {0x0010, 0x0010},  // Patient's Name
    {0x0010, 0x0020},  // Patient ID
    {0x0010, 0x0030},  // Patient's Birth Date
    {0x0010, 0x0040},  // Patient's Sex
    {0x0008, 0x1120},  // Referenced Patient Sequence
    {0x0010, 0x0032},  // Patient's Birth Time
    {0x0010, 0x1000},  // Other Patient IDs
    {0x0010, 0x1002},  // Other Patient IDs Sequence
    {0x0010, 0x1001},  // Other Patient Names
    {0x0010, 0x2160},  // Ethnic Group
    {0x0010, 0x4000},  // Patient Comments
    {0x0010, 0x2201},  // Patient Species Description
    {0x0010, 0x2202},  // Patient Species Code Sequence
    {0x0010, 0x2292},  // Patient Breed Description
    {0x0010, 0x2293},  // Patient Breed Code Sequence
    {0x0010, 0x2294},  // Breed Registration Sequence
    {0x0010, 0x2297},  // Responsible Person
    {0x0010, 0x2298},  // Responsible Person Role
    {0x0010, 0x2299},  // Responsible Organization
    {0x0012, 0x0062},  // Patient Identity Removed
    {0x0012, 0x0063},  // De-identification Method
    {0x0012, 0x0064},  // De-identification Method Code Sequence
    {0x0010, 0x0021},  // Issuer of Patient ID
    {0x0010, 0x0024},  // Issuer of Patient ID Qualifiers Sequence
};

constexpr DicomTag STUDY_MODULE[] = {
    {0x0020, 0x000D},  // Study Instance UID
    {0x0008, 0x0020},  // Study Date
    {0x0008, 0x0030},  // Study Time
    {0x0008, 0x0090},  // Referring Physician's Name
    {0x0008, 0x0096},  // Referring Physician Identification Sequence
    {0x0020, 0x0010},  // Study ID
    {0x0008, 0x0050},  // Accession Number
    {0x0008, 0x0051},  // Issuer of Accession Number Sequence
    {0x0008, 0x1030},  // Study Description
    {0x0008, 0x1048},  // Physician(s) of Record
    {0x0008, 0x1049},  // Physician(s) of Record Identification Sequence
    {0x0008, 0x1060},  // Name of Physician(s) Reading Study
    {0x0008, 0x1062},  // Physician(s) Reading Study Identification Sequence
    {0x0032, 0x1034},  // Requesting Service Code Sequence
    {0x0008, 0x1110},  // Referenced Study Sequence
    {0x0008, 0x1032},  // Procedure Code Sequence
    {0x0040, 0x1012},  // Reason For Performed Procedure Code Sequence
};

constexpr DicomTag SERIES_MODULE[] = {
    {0x0008, 0x0060},  // Modality
    {0x0020, 0x000E},  // Series Instance UID
    {0x0020, 0x0011},  // Series Number
    {0x0020, 0x0060},  // Laterality
    {0x0008, 0x0021},  // Series Date
    {0x0008, 0x0031},  // Series Time
    {0x0008, 0x1050},  // Performing Physician's Name
    {0x0008, 0x1052},  // Performing Physician Identification Sequence
    {0x0018, 0x1030},  // Protocol Name
    {0x0008, 0x103E},  // Series Description
    {0x0008, 0x103F},  // Series Description Code Sequence
    {0x0008, 0x1070},  // Operators' Name
    {0x0008, 0x1072},  // Operator Identification Sequence
    {0x0008, 0x1111},  // Referenced Performed Procedure Step Sequence
    {0x0008, 0x1250},  // Related Series Sequence
    {0x0018, 0x0015},  // Body Part Examined
    {0x0018, 0x5100},  // Patient Position
    {0x0028, 0x0108},  // Smallest Pixel Value in Series
    {0x0028, 0x0109},  // Largest Pixel Value in Series
    {0x0040, 0x0275},  // Request Attributes Sequence
    {0x0010, 0x2210},  // Anatomical Orientation Type
    {0x0040, 0x0253},  // Performed Procedure Step ID
    {0x0040, 0x0244},  // Performed Procedure Step Start Date
    {0x0040, 0x0245},  // Performed Procedure Step Start Time
    {0x0040, 0x0254},  // Performed Procedure Step Description
    {0x0040, 0x0260},  // Performed Protocol Code Sequence
    {0x0040, 0x0280},  // Comments on the Performed Procedure Step
};

constexpr DicomTag INSTANCE_MODULE[] = {
    {0x0008, 0x0016},  // SOP Class UID
    {0x0008, 0x0018},  // SOP Instance UID
    {0x0008, 0x0005},  // Specific Character Set
    {0x0008, 0x0012},  // Instance Creation Date
    {0x0008, 0x0013},  // Instance Creation Time
    {0x0008, 0x0014},  // Instance Creator UID
    {0x0008, 0x001A},  // Related General SOP Class UID
    {0x0008, 0x001B},  // Original Specialized SOP Class UID
    {0x0008, 0x0110},  // Coding Scheme Identification Sequence
    {0x0008, 0x0201},  // Timezone Offset From UTC
    {0x0018, 0xA001},  // Contributing Equipment Sequence
    {0x0020, 0x0013},  // Instance Number
    {0x0100, 0x0410},  // SOP Instance Status
    {0x0100, 0x0420},  // SOP Authorization DateTime
    {0x0100, 0x0424},  // SOP Authorization Comment
    {0x0100, 0x0426},  // Authorization Equipment Certification Number
    {0x0400, 0x0500},  // Encrypted Attributes Sequence
    {0x0400, 0x0561},  // Original Attributes Sequence
    {0x0040, 0xA390},  // HL7 Structured Document Reference Sequence
    {0x0028, 0x0303},  // Longitudinal Temporal Information Modified
    {0x4FFE, 0x0001},  // MAC Parameters Sequence
    {0xFFFA, 0xFFFA},  // Digital Signatures Sequence
};

constexpr std::size_t DIGITS = 4;  // Of a group or an element.

std::optional<uint16_t> GetTagValue(std::string_view digits)
{
  const char* end = digits.data() + digits.size();
  uint16_t value = 0;
  if (std::from_chars(digits.data(), end, value, 16).ptr != end)
  {
    return std::nullopt;
  }
  return value;
}
}  // namespace

std::string DicomTag::Format() const
{
  char text[sizeof("gggg,eeee")];
  std::snprintf(text, sizeof(text), "%04x,%04x", group_, element_);
  return text;
}

std::ostream& DicomTag::FormatStream(std::ostream& stream) const
{
  return stream << "(" + Format() + ")";
}

bool DicomTag::ParseHexadecimal(DicomTag& tag, const char* text)
{
  const std::string_view view = text != nullptr ? text : "";
  const bool isSeparated =
      view.size() == 2 * DIGITS + 1 && (view[DIGITS] == ',' || view[DIGITS] == '-');
  if (!isSeparated && view.size() != 2 * DIGITS)
  {
    return false;
  }

  const std::optional<uint16_t> group = GetTagValue(view.substr(0, DIGITS));
  const std::optional<uint16_t> element = GetTagValue(view.substr(view.size() - DIGITS));
  if (!group || !element)
  {
    return false;
  }
  tag = DicomTag(*group, *element);
  return true;
}

void DicomTag::AddTagsForModule(std::set<DicomTag>& target, DicomModule module)
{
  switch (module)
  {
    case DicomModule_Patient:
      target.insert(std::begin(PATIENT_MODULE), std::end(PATIENT_MODULE));
      break;

    case DicomModule_Study:
      target.insert(std::begin(STUDY_MODULE), std::end(STUDY_MODULE));
      break;

    case DicomModule_Series:
      target.insert(std::begin(SERIES_MODULE), std::end(SERIES_MODULE));
      break;

    case DicomModule_Instance:
      target.insert(std::begin(INSTANCE_MODULE), std::end(INSTANCE_MODULE));
      break;

    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}
}  // namespace Tessark
