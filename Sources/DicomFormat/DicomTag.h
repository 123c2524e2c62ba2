/*
 * Packs a group and an element, 16 bits each, into one 32-bit key through which all comparisons
 * go, so that tags can sit in a std::set and DicomStreamReader can test whether its stop tag has
 * been reached. Tags can be built at compile time, as the constants below and the module tables in
 * DicomTag.cpp are. The text forms round-trip: ParseHexadecimal accepts what Format writes, though
 * not the parentheses that FormatStream adds. The constants are grouped by use rather than by
 * number, and nothing here checks that a name fits its pair.
 */
#pragma once

#include "Sources/Enumerations.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

namespace Tessark
{
// The name of a DICOM attribute. Tags are ordered by group, then by element.
class DicomTag
{
public:
  // The module tables in DicomTag.cpp rely on this not being explicit: they list tags as bare
  // pairs in braces.
  constexpr DicomTag(uint16_t group, uint16_t element) : group_(group), element_(element) {}

  constexpr uint16_t GetGroup() const { return group_; }
  constexpr uint16_t GetElement() const { return element_; }

  constexpr bool IsPrivate() const { return group_ % 2 == 1; }
  constexpr bool IsPrivateCreator() const
  {
    // (0009,0010) passes; (0009,1001) is private but above the range, and (0008,0050) is in the
    // range but has an even group.
    return IsPrivate() && element_ >= 0x0010 && element_ <= 0x00FF;
  }

  // The operators share GetKey so that they cannot disagree: std::set, which uses this one, treats
  // two tags as duplicates exactly when == does.
  constexpr bool operator<(const DicomTag& other) const { return GetKey() < other.GetKey(); }
  constexpr bool operator<=(const DicomTag& other) const { return GetKey() <= other.GetKey(); }
  constexpr bool operator>(const DicomTag& other) const { return GetKey() > other.GetKey(); }
  constexpr bool operator>=(const DicomTag& other) const { return GetKey() >= other.GetKey(); }
  constexpr bool operator==(const DicomTag& other) const { return GetKey() == other.GetKey(); }
  constexpr bool operator!=(const DicomTag& other) const { return GetKey() != other.GetKey(); }

  // "7fe0,0010": the form of a tag in JSON.
  std::string Format() const;

  // Writes "(7fe0,0010)" and leaves the stream's format flags as they were.
  std::ostream& FormatStream(std::ostream& stream) const;

  // Accepts "7fe0,0010", "7fe0-0010" and "7fe00010", in either case. For any other text, answers
  // false and leaves "tag" alone.
  static bool ParseHexadecimal(DicomTag& tag, const char* text);

  // Keeps what "target" already holds. Raises ParameterOutOfRange for DicomModule_Image.
  static void AddTagsForModule(std::set<DicomTag>& target, DicomModule module);

private:
  // The group fills the high half: (0008,FFFF) gives 0x0008FFFF, below 0x00100000 for (0010,0000).
  // It is widened before the shift, as a 16-bit value would be promoted to a signed int, which
  // 0xFFFE << 16 overflows.
  constexpr uint32_t GetKey() const { return uint32_t{group_} << 16 | element_; }

  uint16_t group_;
  uint16_t element_;
};

// Identifiers and transfer syntax
constexpr DicomTag DICOM_TAG_ACCESSION_NUMBER(0x0008, 0x0050);
constexpr DicomTag DICOM_TAG_SOP_INSTANCE_UID(0x0008, 0x0018);
// Easily swapped with DICOM_TAG_STUDY_ID, which is (0020,0010).
constexpr DicomTag DICOM_TAG_PATIENT_ID(0x0010, 0x0020);
constexpr DicomTag DICOM_TAG_SERIES_INSTANCE_UID(0x0020, 0x000E);
constexpr DicomTag DICOM_TAG_STUDY_INSTANCE_UID(0x0020, 0x000D);
// Given to DicomStreamReader::Consume as untilTag, it ends the parse before the pixels are read,
// as that limit is exclusive.
constexpr DicomTag DICOM_TAG_PIXEL_DATA(0x7FE0, 0x0010);
// DicomStreamReader takes the byte order and header form of the dataset from this element of the
// meta information, and rejects a file without it.
constexpr DicomTag DICOM_TAG_TRANSFER_SYNTAX_UID(0x0002, 0x0010);

// Instance ordering and counts
constexpr DicomTag DICOM_TAG_IMAGE_INDEX(0x0054, 0x1330);
constexpr DicomTag DICOM_TAG_INSTANCE_NUMBER(0x0020, 0x0013);
constexpr DicomTag DICOM_TAG_NUMBER_OF_SLICES(0x0054, 0x0081);
constexpr DicomTag DICOM_TAG_NUMBER_OF_TIME_SLICES(0x0054, 0x0101);
constexpr DicomTag DICOM_TAG_NUMBER_OF_FRAMES(0x0028, 0x0008);
constexpr DicomTag DICOM_TAG_CARDIAC_NUMBER_OF_IMAGES(0x0018, 0x1090);
constexpr DicomTag DICOM_TAG_IMAGES_IN_ACQUISITION(0x0020, 0x1002);
constexpr DicomTag DICOM_TAG_PATIENT_NAME(0x0010, 0x0010);
// Holds OB data, so with an explicit syntax and a defined length DicomStreamReader visits it twice
// at top level, first with an empty value.
constexpr DicomTag DICOM_TAG_ENCAPSULATED_DOCUMENT(0x0042, 0x0011);

// Descriptions
constexpr DicomTag DICOM_TAG_STUDY_DESCRIPTION(0x0008, 0x1030);
constexpr DicomTag DICOM_TAG_SERIES_DESCRIPTION(0x0008, 0x103E);
constexpr DicomTag DICOM_TAG_MODALITY(0x0008, 0x0060);
constexpr DicomTag DICOM_TAG_DETECTOR_INFORMATION_SEQUENCE(0x0054, 0x0022);

// Classes, file meta information and de-identification
constexpr DicomTag DICOM_TAG_SOP_CLASS_UID(0x0008, 0x0016);
// Group 0002 belongs to the meta information: DicomStreamReader hands this tag and the next to
// VisitMetaHeaderTag, while the SOP class and instance UIDs of group 0008 come from the dataset.
constexpr DicomTag DICOM_TAG_MEDIA_STORAGE_SOP_CLASS_UID(0x0002, 0x0002);
constexpr DicomTag DICOM_TAG_MEDIA_STORAGE_SOP_INSTANCE_UID(0x0002, 0x0003);
// AddTagsForModule counts this tag and the next in the patient module although their group is
// 0012.
constexpr DicomTag DICOM_TAG_PATIENT_IDENTITY_REMOVED(0x0012, 0x0062);
constexpr DicomTag DICOM_TAG_DEIDENTIFICATION_METHOD(0x0012, 0x0063);

// Temporal positions
constexpr DicomTag DICOM_TAG_NUMBER_OF_TEMPORAL_POSITIONS(0x0020, 0x0105);
constexpr DicomTag DICOM_TAG_TEMPORAL_POSITION_IDENTIFIER(0x0020, 0x0100);

// Network and query
constexpr DicomTag DICOM_TAG_MESSAGE_ID(0x0000, 0x0110);
// Sorts below the patient and study texts whose encoding it names, so a visitor going through a
// dataset in tag order meets it first.
constexpr DicomTag DICOM_TAG_SPECIFIC_CHARACTER_SET(0x0008, 0x0005);
constexpr DicomTag DICOM_TAG_QUERY_RETRIEVE_LEVEL(0x0008, 0x0052);
// A study-level list; DICOM_TAG_MODALITY, one element lower, is the value of a single series.
constexpr DicomTag DICOM_TAG_MODALITIES_IN_STUDY(0x0008, 0x0061);
constexpr DicomTag DICOM_TAG_RETRIEVE_AE_TITLE(0x0008, 0x0054);
constexpr DicomTag DICOM_TAG_INSTANCE_AVAILABILITY(0x0008, 0x0056);

// Image pixel description
constexpr DicomTag DICOM_TAG_COLUMNS(0x0028, 0x0011);
constexpr DicomTag DICOM_TAG_ROWS(0x0028, 0x0010);
constexpr DicomTag DICOM_TAG_SAMPLES_PER_PIXEL(0x0028, 0x0002);
constexpr DicomTag DICOM_TAG_BITS_ALLOCATED(0x0028, 0x0100);
// For 12-bit samples in 16-bit cells, bits allocated is 16, bits stored 12 and the high bit
// usually 11, that is, bits stored minus one.
constexpr DicomTag DICOM_TAG_BITS_STORED(0x0028, 0x0101);
constexpr DicomTag DICOM_TAG_HIGH_BIT(0x0028, 0x0102);
constexpr DicomTag DICOM_TAG_PIXEL_REPRESENTATION(0x0028, 0x0103);
constexpr DicomTag DICOM_TAG_PLANAR_CONFIGURATION(0x0028, 0x0006);
constexpr DicomTag DICOM_TAG_PHOTOMETRIC_INTERPRETATION(0x0028, 0x0004);
constexpr DicomTag DICOM_TAG_IMAGE_ORIENTATION_PATIENT(0x0020, 0x0037);
constexpr DicomTag DICOM_TAG_IMAGE_POSITION_PATIENT(0x0020, 0x0032);
// This tag and the next describe one image. The pair for a whole series, (0028,0109) and
// (0028,0108), is in the series module of DicomTag.cpp.
constexpr DicomTag DICOM_TAG_LARGEST_IMAGE_PIXEL_VALUE(0x0028, 0x0107);
constexpr DicomTag DICOM_TAG_SMALLEST_IMAGE_PIXEL_VALUE(0x0028, 0x0106);

// Dates and times
constexpr DicomTag DICOM_TAG_ACQUISITION_DATE(0x0008, 0x0022);
// For acquisition, content, series and study, the time lies 0x10 above the date, as 0032 above
// 0022; instance creation and patient birth do not follow this.
constexpr DicomTag DICOM_TAG_ACQUISITION_TIME(0x0008, 0x0032);
constexpr DicomTag DICOM_TAG_CONTENT_DATE(0x0008, 0x0023);
constexpr DicomTag DICOM_TAG_CONTENT_TIME(0x0008, 0x0033);
constexpr DicomTag DICOM_TAG_INSTANCE_CREATION_DATE(0x0008, 0x0012);
constexpr DicomTag DICOM_TAG_INSTANCE_CREATION_TIME(0x0008, 0x0013);
constexpr DicomTag DICOM_TAG_PATIENT_BIRTH_DATE(0x0010, 0x0030);
constexpr DicomTag DICOM_TAG_PATIENT_BIRTH_TIME(0x0010, 0x0032);
constexpr DicomTag DICOM_TAG_SERIES_DATE(0x0008, 0x0021);
constexpr DicomTag DICOM_TAG_SERIES_TIME(0x0008, 0x0031);
constexpr DicomTag DICOM_TAG_STUDY_DATE(0x0008, 0x0020);
constexpr DicomTag DICOM_TAG_STUDY_TIME(0x0008, 0x0030);
constexpr DicomTag DICOM_TAG_TIMEZONE_OFFSET_FROM_UTC(0x0008, 0x0201);

// Further descriptive attributes
constexpr DicomTag DICOM_TAG_SERIES_TYPE(0x0054, 0x1000);
constexpr DicomTag DICOM_TAG_REQUESTED_PROCEDURE_DESCRIPTION(0x0032, 0x1060);
constexpr DicomTag DICOM_TAG_INSTITUTION_NAME(0x0008, 0x0080);
constexpr DicomTag DICOM_TAG_REQUESTING_PHYSICIAN(0x0032, 0x1032);
constexpr DicomTag DICOM_TAG_REFERRING_PHYSICIAN_NAME(0x0008, 0x0090);
constexpr DicomTag DICOM_TAG_OPERATOR_NAME(0x0008, 0x1070);
constexpr DicomTag DICOM_TAG_PERFORMED_PROCEDURE_STEP_START_DATE(0x0040, 0x0244);
constexpr DicomTag DICOM_TAG_PERFORMED_PROCEDURE_STEP_START_TIME(0x0040, 0x0245);
constexpr DicomTag DICOM_TAG_PERFORMED_PROCEDURE_STEP_DESCRIPTION(0x0040, 0x0254);
constexpr DicomTag DICOM_TAG_REQUEST_ATTRIBUTES_SEQUENCE(0x0040, 0x0275);
constexpr DicomTag DICOM_TAG_IMAGE_COMMENTS(0x0020, 0x4000);
constexpr DicomTag DICOM_TAG_ACQUISITION_DEVICE_PROCESSING_DESCRIPTION(0x0018, 0x1400);
constexpr DicomTag DICOM_TAG_ACQUISITION_DEVICE_PROCESSING_CODE(0x0018, 0x1401);
constexpr DicomTag DICOM_TAG_CASSETTE_ORIENTATION(0x0018, 0x1402);
constexpr DicomTag DICOM_TAG_CASSETTE_SIZE(0x0018, 0x1403);
constexpr DicomTag DICOM_TAG_CONTRAST_BOLUS_AGENT(0x0018, 0x0010);
constexpr DicomTag DICOM_TAG_STUDY_ID(0x0020, 0x0010);
constexpr DicomTag DICOM_TAG_SERIES_NUMBER(0x0020, 0x0011);
constexpr DicomTag DICOM_TAG_PATIENT_SEX(0x0010, 0x0040);
constexpr DicomTag DICOM_TAG_LATERALITY(0x0020, 0x0060);
constexpr DicomTag DICOM_TAG_BODY_PART_EXAMINED(0x0018, 0x0015);
constexpr DicomTag DICOM_TAG_SEQUENCE_NAME(0x0018, 0x0024);
// Shares element 1030 with the study description; only the group tells them apart.
constexpr DicomTag DICOM_TAG_PROTOCOL_NAME(0x0018, 0x1030);
constexpr DicomTag DICOM_TAG_VIEW_POSITION(0x0018, 0x5101);
constexpr DicomTag DICOM_TAG_MANUFACTURER(0x0008, 0x0070);
constexpr DicomTag DICOM_TAG_STATION_NAME(0x0008, 0x1010);
constexpr DicomTag DICOM_TAG_PATIENT_ORIENTATION(0x0020, 0x0020);
constexpr DicomTag DICOM_TAG_PATIENT_COMMENTS(0x0010, 0x4000);
constexpr DicomTag DICOM_TAG_PATIENT_SPECIES_DESCRIPTION(0x0010, 0x2201);
constexpr DicomTag DICOM_TAG_STUDY_COMMENTS(0x0032, 0x4000);
constexpr DicomTag DICOM_TAG_OTHER_PATIENT_IDS(0x0010, 0x1000);
// A sequence: with an explicit syntax DicomStreamReader skips it, so its per-frame values do not
// reach the visitor.
constexpr DicomTag DICOM_TAG_PER_FRAME_FUNCTIONAL_GROUP_SEQUENCE(0x5200, 0x9230);
constexpr DicomTag DICOM_TAG_PIXEL_VALUE_TRANSFORMATION_SEQUENCE(0x0028, 0x9145);
constexpr DicomTag DICOM_TAG_FRAME_VOI_LUT_SEQUENCE(0x0028, 0x9132);
constexpr DicomTag DICOM_TAG_ACQUISITION_NUMBER(0x0020, 0x0012);

// Geometry and rendering
constexpr DicomTag DICOM_TAG_FRAME_INCREMENT_POINTER(0x0028, 0x0009);
constexpr DicomTag DICOM_TAG_GRID_FRAME_OFFSET_VECTOR(0x3004, 0x000C);
constexpr DicomTag DICOM_TAG_PIXEL_SPACING(0x0028, 0x0030);
// Measured at the detector, whereas DICOM_TAG_PIXEL_SPACING refers to the patient; for projection
// images the two can differ by the magnification.
constexpr DicomTag DICOM_TAG_IMAGER_PIXEL_SPACING(0x0018, 0x1164);
constexpr DicomTag DICOM_TAG_RESCALE_INTERCEPT(0x0028, 0x1052);
// The output is the stored value times the slope plus the intercept: with slope 1 and intercept
// -1024, a stored 1000 gives -24.
constexpr DicomTag DICOM_TAG_RESCALE_SLOPE(0x0028, 0x1053);
constexpr DicomTag DICOM_TAG_SLICE_THICKNESS(0x0018, 0x0050);
constexpr DicomTag DICOM_TAG_SPACING_BETWEEN_SLICES(0x0018, 0x0088);
constexpr DicomTag DICOM_TAG_WINDOW_CENTER(0x0028, 0x1050);
constexpr DicomTag DICOM_TAG_WINDOW_WIDTH(0x0028, 0x1051);
constexpr DicomTag DICOM_TAG_DOSE_GRID_SCALING(0x3004, 0x000E);
constexpr DicomTag DICOM_TAG_RED_PALETTE_COLOR_LOOKUP_TABLE_DATA(0x0028, 0x1201);
constexpr DicomTag DICOM_TAG_GREEN_PALETTE_COLOR_LOOKUP_TABLE_DATA(0x0028, 0x1202);
constexpr DicomTag DICOM_TAG_BLUE_PALETTE_COLOR_LOOKUP_TABLE_DATA(0x0028, 0x1203);
// The descriptors give entry count, first mapped value and bits per entry, needed to read the
// data; being 11xx against 12xx, they come first in tag order.
constexpr DicomTag DICOM_TAG_RED_PALETTE_COLOR_LOOKUP_TABLE_DESCRIPTOR(0x0028, 0x1101);
constexpr DicomTag DICOM_TAG_GREEN_PALETTE_COLOR_LOOKUP_TABLE_DESCRIPTOR(0x0028, 0x1102);
constexpr DicomTag DICOM_TAG_BLUE_PALETTE_COLOR_LOOKUP_TABLE_DESCRIPTOR(0x0028, 0x1103);
constexpr DicomTag DICOM_TAG_CONTOUR_DATA(0x3006, 0x0050);
constexpr DicomTag DICOM_TAG_CINE_RATE(0x0018, 0x0040);

// Counts answered by queries
constexpr DicomTag DICOM_TAG_NUMBER_OF_PATIENT_RELATED_STUDIES(0x0020, 0x1200);
constexpr DicomTag DICOM_TAG_NUMBER_OF_PATIENT_RELATED_SERIES(0x0020, 0x1202);
constexpr DicomTag DICOM_TAG_NUMBER_OF_PATIENT_RELATED_INSTANCES(0x0020, 0x1204);
constexpr DicomTag DICOM_TAG_NUMBER_OF_STUDY_RELATED_SERIES(0x0020, 0x1206);
constexpr DicomTag DICOM_TAG_NUMBER_OF_STUDY_RELATED_INSTANCES(0x0020, 0x1208);
// Element 1209 breaks the steps of two that run from 1200 to 1208.
constexpr DicomTag DICOM_TAG_NUMBER_OF_SERIES_RELATED_INSTANCES(0x0020, 0x1209);
constexpr DicomTag DICOM_TAG_SOP_CLASSES_IN_STUDY(0x0008, 0x0062);

// References
constexpr DicomTag DICOM_TAG_REFERENCED_IMAGE_SEQUENCE(0x0008, 0x1140);
constexpr DicomTag DICOM_TAG_REFERENCED_SOP_INSTANCE_UID(0x0008, 0x1155);
constexpr DicomTag DICOM_TAG_SOURCE_IMAGE_SEQUENCE(0x0008, 0x2112);
constexpr DicomTag DICOM_TAG_FRAME_OF_REFERENCE_UID(0x0020, 0x0052);
constexpr DicomTag DICOM_TAG_REFERENCED_FRAME_OF_REFERENCE_UID(0x3006, 0x0024);
constexpr DicomTag DICOM_TAG_RELATED_FRAME_OF_REFERENCE_UID(0x3006, 0x00C2);
constexpr DicomTag DICOM_TAG_CURRENT_REQUESTED_PROCEDURE_EVIDENCE_SEQUENCE(0x0040, 0xA375);
constexpr DicomTag DICOM_TAG_REFERENCED_SERIES_SEQUENCE(0x0008, 0x1115);
constexpr DicomTag DICOM_TAG_REFERENCED_FRAME_OF_REFERENCE_SEQUENCE(0x3006, 0x0010);
constexpr DicomTag DICOM_TAG_RT_REFERENCED_STUDY_SEQUENCE(0x3006, 0x0012);
constexpr DicomTag DICOM_TAG_RT_REFERENCED_SERIES_SEQUENCE(0x3006, 0x0014);

// Media directories
constexpr DicomTag DICOM_TAG_DIRECTORY_RECORD_TYPE(0x0004, 0x1430);
// Directory offsets count from the first byte of the file, and zero means there is no such record.
constexpr DicomTag DICOM_TAG_OFFSET_OF_THE_NEXT_DIRECTORY_RECORD(0x0004, 0x1400);
constexpr DicomTag DICOM_TAG_OFFSET_OF_REFERENCED_LOWER_LEVEL_DIRECTORY_ENTITY(0x0004, 0x1420);
constexpr DicomTag DICOM_TAG_REFERENCED_SOP_INSTANCE_UID_IN_FILE(0x0004, 0x1511);
constexpr DicomTag DICOM_TAG_REFERENCED_FILE_ID(0x0004, 0x1500);

// Web access
constexpr DicomTag DICOM_TAG_RETRIEVE_URL(0x0008, 0x1190);

// Worklists
constexpr DicomTag DICOM_TAG_SCHEDULED_PROCEDURE_STEP_SEQUENCE(0x0040, 0x0100);
// Nested in the sequence (0040,0100) though numbered below it: tag order holds within one level,
// not across nesting.
constexpr DicomTag DICOM_TAG_SCHEDULED_STATION_AETITLE(0x0040, 0x0001);
constexpr DicomTag DICOM_TAG_SCHEDULED_PROCEDURE_STEP_START_DATE(0x0040, 0x0002);
}  // namespace Tessark
