#pragma once

#include "Sources/DicomTransferSyntax.h"
#include "Sources/ErrorCode.h"
#include "Sources/HttpStatus.h"

#include <cstdint>
#include <string>

// Unless its comment says otherwise, a function of this header compares texts exactly, case
// included, and raises ParameterOutOfRange for a value or a text that it has no answer for. Lookups
// answer false instead and leave their target alone. Returned texts are static. All is thread-safe.
namespace Tessark
{
enum FileContentType : int32_t
{
  FileContentType_Unknown = 0,
  FileContentType_Dicom = 1,
  FileContentType_DicomAsJson = 2,
  FileContentType_DicomUntilPixelData = 3,
  FileContentType_StartUser = 1024,
  FileContentType_EndUser = 65535,
};

bool IsUserContentType(FileContentType type);

enum CompressionType : int32_t
{
  CompressionType_None = 1,
  CompressionType_ZlibWithSize = 2,
};

enum HttpCompression : int32_t
{
  HttpCompression_None = 0,
  HttpCompression_Deflate = 1,
  HttpCompression_Gzip = 2,
};

enum ServerBarrierEvent : int32_t
{
  ServerBarrierEvent_Stop = 0,
  ServerBarrierEvent_Reload = 1,
};

enum FileMode : int32_t
{
  FileMode_ReadBinary = 0,
  FileMode_WriteBinary = 1,
};

enum MetricsUpdatePolicy : int32_t
{
  MetricsUpdatePolicy_Directly = 0,
  MetricsUpdatePolicy_MaxOver10Seconds = 1,
  MetricsUpdatePolicy_MaxOver1Minute = 2,
  MetricsUpdatePolicy_MinOver10Seconds = 3,
  MetricsUpdatePolicy_MinOver1Minute = 4,
};

enum MetricsDataType : int32_t
{
  MetricsDataType_Float = 0,
  MetricsDataType_Integer = 1,
};

enum DicomModule : int32_t
{
  DicomModule_Patient = 0,
  DicomModule_Study = 1,
  DicomModule_Series = 2,
  DicomModule_Instance = 3,
  DicomModule_Image = 4,
};

// A set of bits.
enum DicomToJsonFlags : int32_t
{
  DicomToJsonFlags_None = 0,
  DicomToJsonFlags_IncludeBinary = 1,
  DicomToJsonFlags_IncludePrivateTags = 2,
  DicomToJsonFlags_IncludeUnknownTags = 4,
  DicomToJsonFlags_IncludePixelData = 8,
  DicomToJsonFlags_ConvertBinaryToAscii = 16,
  DicomToJsonFlags_ConvertBinaryToNull = 32,
  DicomToJsonFlags_StopAfterPixelData = 64,
  DicomToJsonFlags_SkipGroupLengths = 128,
  DicomToJsonFlags_Default =
      DicomToJsonFlags_IncludeBinary | DicomToJsonFlags_IncludePrivateTags |
      DicomToJsonFlags_IncludeUnknownTags | DicomToJsonFlags_IncludePixelData |
      DicomToJsonFlags_ConvertBinaryToNull | DicomToJsonFlags_StopAfterPixelData,
};

// The levels of the DICOM hierarchy, from the top down.
enum ResourceType : int32_t
{
  ResourceType_Patient = 1,
  ResourceType_Study = 2,
  ResourceType_Series = 3,
  ResourceType_Instance = 4,
};

const char* EnumerationToString(ResourceType type);
const char* ResourceTypeToDicomQueryRetrieveLevel(ResourceType type);

// "isUpperCase" concerns the first letter only.
const char* GetResourceTypeText(ResourceType type, bool isPlural, bool isUpperCase);

// Ignores case. Accepts plurals too, and "image" for an instance.
ResourceType StringToResourceType(const std::string& text);

// An instance has no child and no module, and a patient has no parent: these raise.
ResourceType GetChildResourceType(ResourceType type);
ResourceType GetParentResourceType(ResourceType type);
DicomModule GetModule(ResourceType type);

// An invalid "level" is above nothing; an invalid "reference" raises.
bool IsResourceLevelAboveOrEqual(ResourceType level, ResourceType reference);

// Numbered differently from the host's C interface.
enum HttpMethod : int32_t
{
  HttpMethod_Get = 0,
  HttpMethod_Post = 1,
  HttpMethod_Delete = 2,
  HttpMethod_Put = 3,
};

// "?" for an unknown value.
const char* EnumerationToString(HttpMethod method);

enum ImageFormat : int32_t
{
  ImageFormat_Png = 1,
};

const char* EnumerationToString(ImageFormat format);
ImageFormat StringToImageFormat(const std::string& text);  // Ignores case.

enum Endianness : int32_t
{
  Endianness_Unknown = 0,
  Endianness_Big = 1,
  Endianness_Little = 2,
};

const char* EnumerationToString(Endianness endianness);

enum RequestOrigin : int32_t
{
  RequestOrigin_Unknown = 0,
  RequestOrigin_DicomProtocol = 1,
  RequestOrigin_RestApi = 2,
  RequestOrigin_Plugins = 3,
  RequestOrigin_Lua = 4,
  RequestOrigin_WebDav = 5,
  RequestOrigin_Documentation = 6,
};

// Documentation has no text.
const char* EnumerationToString(RequestOrigin origin);
RequestOrigin StringToRequestOrigin(const std::string& text);

enum PixelFormat : int32_t
{
  PixelFormat_Invalid = 0,
  PixelFormat_RGB24 = 1,
  PixelFormat_RGBA32 = 2,
  PixelFormat_Grayscale8 = 3,
  PixelFormat_Grayscale16 = 4,
  PixelFormat_SignedGrayscale16 = 5,
  PixelFormat_Float32 = 6,
  PixelFormat_BGRA32 = 7,
  PixelFormat_Grayscale32 = 8,
  PixelFormat_RGB48 = 9,
  PixelFormat_Grayscale64 = 10,
  PixelFormat_RGBA64 = 11,
};

// Invalid has neither a text nor a size; RGBA64 has no text.
const char* EnumerationToString(PixelFormat format);
unsigned int GetBytesPerPixel(PixelFormat format);

enum PhotometricInterpretation : int32_t
{
  PhotometricInterpretation_ARGB = 0,
  PhotometricInterpretation_CMYK = 1,
  PhotometricInterpretation_HSV = 2,
  PhotometricInterpretation_Monochrome1 = 3,
  PhotometricInterpretation_Monochrome2 = 4,
  PhotometricInterpretation_Palette = 5,
  PhotometricInterpretation_RGB = 6,
  PhotometricInterpretation_YBRFull = 7,
  PhotometricInterpretation_YBRFull422 = 8,
  PhotometricInterpretation_YBRPartial420 = 9,
  PhotometricInterpretation_YBRPartial422 = 10,
  PhotometricInterpretation_YBR_ICT = 11,
  PhotometricInterpretation_YBR_RCT = 12,
  PhotometricInterpretation_Unknown = 13,
};

// The defined terms of DICOM. Unknown is written "Unknown", which is not read back.
const char* EnumerationToString(PhotometricInterpretation interpretation);
PhotometricInterpretation StringToPhotometricInterpretation(const std::string& text);

enum DicomToJsonFormat : int32_t
{
  DicomToJsonFormat_Full = 0,
  DicomToJsonFormat_Short = 1,
  DicomToJsonFormat_Human = 2,
};

// The text of Human is "Simplify".
const char* EnumerationToString(DicomToJsonFormat format);
DicomToJsonFormat StringToDicomToJsonFormat(const std::string& text);

enum DicomVersion : int32_t
{
  DicomVersion_2008 = 0,
  DicomVersion_2017c = 1,
  DicomVersion_2021b = 2,
  DicomVersion_2023b = 3,
};

const char* EnumerationToString(DicomVersion version);
DicomVersion StringToDicomVersion(const std::string& text);

enum ModalityManufacturer : int32_t
{
  ModalityManufacturer_Generic = 0,
  ModalityManufacturer_GenericNoWildcardInDates = 1,
  ModalityManufacturer_GenericNoUniversalWildcard = 2,
  ModalityManufacturer_Vitrea = 3,
  ModalityManufacturer_GE = 4,
  ModalityManufacturer_SiemensSyngoCT = 5,
};

const char* EnumerationToString(ModalityManufacturer manufacturer);

// Accepts some obsolete names too, and logs a warning that names their replacement.
ModalityManufacturer StringToModalityManufacturer(const std::string& text);

enum DicomRequestType : int32_t
{
  DicomRequestType_Echo = 0,
  DicomRequestType_Find = 1,
  DicomRequestType_FindWorklist = 2,
  DicomRequestType_Get = 3,
  DicomRequestType_Move = 4,
  DicomRequestType_Store = 5,
  DicomRequestType_NAction = 6,
  DicomRequestType_NEventReport = 7,
};

const char* EnumerationToString(DicomRequestType type);

enum JobState : int32_t
{
  JobState_Pending = 0,
  JobState_Running = 1,
  JobState_Success = 2,
  JobState_Failure = 3,
  JobState_Paused = 4,
  JobState_Retry = 5,
};

const char* EnumerationToString(JobState state);
JobState StringToJobState(const std::string& text);

enum RetrieveMethod : int32_t
{
  RetrieveMethod_Move = 1,
  RetrieveMethod_Get = 2,
  RetrieveMethod_SystemDefault = 65535,
};

const char* EnumerationToString(RetrieveMethod method);
RetrieveMethod StringToRetrieveMethod(const std::string& text);

// The values of DICOM's Failure Reason (0008,1197).
enum StorageCommitmentFailureReason : int32_t
{
  StorageCommitmentFailureReason_Success = 0x0000,
  StorageCommitmentFailureReason_ProcessingFailure = 0x0110,
  StorageCommitmentFailureReason_NoSuchObjectInstance = 0x0112,
  StorageCommitmentFailureReason_ClassInstanceConflict = 0x0119,
  StorageCommitmentFailureReason_ReferencedSOPClassNotSupported = 0x0122,
  StorageCommitmentFailureReason_DuplicateTransactionUID = 0x0131,
  StorageCommitmentFailureReason_ResourceLimitation = 0x0213,
};

// Answers for any value.
const char* EnumerationToString(StorageCommitmentFailureReason reason);

enum ValueRepresentation : int32_t
{
  ValueRepresentation_ApplicationEntity = 1,
  ValueRepresentation_AgeString = 2,
  ValueRepresentation_AttributeTag = 3,
  ValueRepresentation_CodeString = 4,
  ValueRepresentation_Date = 5,
  ValueRepresentation_DecimalString = 6,
  ValueRepresentation_DateTime = 7,
  ValueRepresentation_FloatingPointSingle = 8,
  ValueRepresentation_FloatingPointDouble = 9,
  ValueRepresentation_IntegerString = 10,
  ValueRepresentation_LongString = 11,
  ValueRepresentation_LongText = 12,
  ValueRepresentation_OtherByte = 13,
  ValueRepresentation_OtherDouble = 14,
  ValueRepresentation_OtherFloat = 15,
  ValueRepresentation_OtherLong = 16,
  ValueRepresentation_OtherWord = 17,
  ValueRepresentation_PersonName = 18,
  ValueRepresentation_ShortString = 19,
  ValueRepresentation_SignedLong = 20,
  ValueRepresentation_Sequence = 21,
  ValueRepresentation_SignedShort = 22,
  ValueRepresentation_ShortText = 23,
  ValueRepresentation_Time = 24,
  ValueRepresentation_UnlimitedCharacters = 25,
  ValueRepresentation_UniqueIdentifier = 26,
  ValueRepresentation_UnsignedLong = 27,
  ValueRepresentation_Unknown = 28,
  ValueRepresentation_UniversalResource = 29,
  ValueRepresentation_UnsignedShort = 30,
  ValueRepresentation_UnlimitedText = 31,
  ValueRepresentation_OtherVeryLong = 32,
  ValueRepresentation_SignedVeryLong = 33,
  ValueRepresentation_UnsignedVeryLong = 34,
  ValueRepresentation_NotSupported = 35,
};

// The two-letter code, or "Not supported".
const char* EnumerationToString(ValueRepresentation vr);

// Without "throwIfUnsupported", an unknown code is logged at INFO level and gives NotSupported.
ValueRepresentation StringToValueRepresentation(const std::string& text, bool throwIfUnsupported);

// Raises for NotSupported.
bool IsBinaryValueRepresentation(ValueRepresentation vr);

enum MimeType : int32_t
{
  MimeType_Binary = 0,
  MimeType_Css = 1,
  MimeType_Dicom = 2,
  MimeType_Gif = 3,
  MimeType_Gzip = 4,
  MimeType_Html = 5,
  MimeType_JavaScript = 6,
  MimeType_Jpeg = 7,
  MimeType_Jpeg2000 = 8,
  MimeType_Json = 9,
  MimeType_NaCl = 10,
  MimeType_PNaCl = 11,
  MimeType_Pam = 12,
  MimeType_Pdf = 13,
  MimeType_PlainText = 14,
  MimeType_Png = 15,
  MimeType_Svg = 16,
  MimeType_WebAssembly = 17,
  MimeType_Xml = 18,
  MimeType_Woff = 19,
  MimeType_Woff2 = 20,
  MimeType_Zip = 21,
  MimeType_PrometheusText = 22,
  MimeType_DicomWebJson = 23,
  MimeType_DicomWebXml = 24,
  MimeType_Ico = 25,
  MimeType_Mtl = 26,
  MimeType_Obj = 27,
  MimeType_Stl = 28,
};

const char* EnumerationToString(MimeType type);

// Both accept a few common aliases, such as "image/jpg", but not the text of PrometheusText.
bool LookupMimeType(MimeType& target, const std::string& text);
MimeType StringToMimeType(const std::string& text);

enum Encoding : int32_t
{
  Encoding_Ascii = 0,
  Encoding_Utf8 = 1,
  Encoding_Latin1 = 2,
  Encoding_Latin2 = 3,
  Encoding_Latin3 = 4,
  Encoding_Latin4 = 5,
  Encoding_Latin5 = 6,
  Encoding_Cyrillic = 7,
  Encoding_Windows1251 = 8,
  Encoding_Arabic = 9,
  Encoding_Greek = 10,
  Encoding_Hebrew = 11,
  Encoding_Thai = 12,
  Encoding_Japanese = 13,
  Encoding_Chinese = 14,
  Encoding_JapaneseKanji = 15,
  Encoding_Korean = 16,
  Encoding_SimplifiedChinese = 17,
};

const char* EnumerationToString(Encoding encoding);
Encoding StringToEncoding(const std::string& text);  // Ignores case.

// The defined term for Specific Character Set (0008,0005). Windows1251 has none.
const char* GetDicomSpecificCharacterSet(Encoding encoding);

// Looks up one value of Specific Character Set, forgiving case, surrounding white space and common
// misspellings such as "ISO-IR 100".
bool GetDicomEncoding(Encoding& target, const std::string& specificCharacterSet);

// One setting for the whole process, Latin1 at first.
Encoding GetDefaultDicomEncoding();
void SetDefaultDicomEncoding(Encoding encoding);
}  // namespace Tessark
