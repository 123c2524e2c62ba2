/*
 * Turns enumeration values into texts and back by means of constant tables, one table serving both
 * directions where both exist. NameOf() and ValueOf() raise when no row matches, whereas
 * LookupName() and LookupValue() report the miss, which lets the caller pick a fallback text or a
 * fuller error message. A row is therefore what makes a value writable and, where there is a
 * reader, its text readable. Nothing here changes at run time, so the calls need no order and no
 * lock.
 */
#include "Sources/Enumerations.h"

#include "Sources/Enumerations/IgnoringCase.h"
#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
constexpr Named<HttpMethod> HTTP_METHODS[] = {
    {HttpMethod_Get, "GET"},
    {HttpMethod_Post, "POST"},
    {HttpMethod_Delete, "DELETE"},
    {HttpMethod_Put, "PUT"},
};

constexpr Named<ImageFormat> IMAGE_FORMATS[] = {
    {ImageFormat_Png, "Png"},
};

constexpr Named<Endianness> ENDIANNESSES[] = {
    {Endianness_Unknown, "Unknown endianness"},
    {Endianness_Big, "Big-endian"},
    {Endianness_Little, "Little-endian"},
};

// RequestOrigin_Documentation has no row, so it raises when written, and "Documentation" raises
// when read.
constexpr Named<RequestOrigin> REQUEST_ORIGINS[] = {
    {RequestOrigin_Unknown, "Unknown"}, {RequestOrigin_DicomProtocol, "DicomProtocol"},
    {RequestOrigin_RestApi, "RestApi"}, {RequestOrigin_Plugins, "Plugins"},
    {RequestOrigin_Lua, "Lua"},         {RequestOrigin_WebDav, "WebDav"},
};

// These are descriptions for people, with no function here to read them back. A format can have a
// size in GetBytesPerPixel() without having a row here, as RGBA64 does, so a new format needs both
// places considered.
constexpr Named<PixelFormat> PIXEL_FORMATS[] = {
    {PixelFormat_RGB24, "RGB24"},
    {PixelFormat_RGBA32, "RGBA32"},
    {PixelFormat_Grayscale8, "Grayscale (unsigned 8bpp)"},
    {PixelFormat_Grayscale16, "Grayscale (unsigned 16bpp)"},
    {PixelFormat_SignedGrayscale16, "Grayscale (signed 16bpp)"},
    {PixelFormat_Float32, "Grayscale (float 32bpp)"},
    {PixelFormat_BGRA32, "BGRA32"},
    {PixelFormat_Grayscale32, "Grayscale (unsigned 32bpp)"},
    {PixelFormat_RGB48, "RGB48"},
    {PixelFormat_Grayscale64, "Grayscale (unsigned 64bpp)"},
};

// Unknown is left out on purpose: a row for it would make StringToPhotometricInterpretation()
// accept "Unknown" as if it were a term of DICOM. EnumerationToString() handles that value before
// it comes to the table.
constexpr Named<PhotometricInterpretation> PHOTOMETRIC_INTERPRETATIONS[] = {
    {PhotometricInterpretation_ARGB, "ARGB"},
    {PhotometricInterpretation_CMYK, "CMYK"},
    {PhotometricInterpretation_HSV, "HSV"},
    {PhotometricInterpretation_Monochrome1, "MONOCHROME1"},
    {PhotometricInterpretation_Monochrome2, "MONOCHROME2"},
    {PhotometricInterpretation_Palette, "PALETTE COLOR"},
    {PhotometricInterpretation_RGB, "RGB"},
    {PhotometricInterpretation_YBRFull, "YBR_FULL"},
    {PhotometricInterpretation_YBRFull422, "YBR_FULL_422"},
    {PhotometricInterpretation_YBRPartial420, "YBR_PARTIAL_420"},
    {PhotometricInterpretation_YBRPartial422, "YBR_PARTIAL_422"},
    {PhotometricInterpretation_YBR_ICT, "YBR_ICT"},
    {PhotometricInterpretation_YBR_RCT, "YBR_RCT"},
};

// The text need not follow the enumerator: "Simplify" reads as DicomToJsonFormat_Human, while
// "Human" is refused.
constexpr Named<DicomToJsonFormat> DICOM_TO_JSON_FORMATS[] = {
    {DicomToJsonFormat_Full, "Full"},
    {DicomToJsonFormat_Short, "Short"},
    {DicomToJsonFormat_Human, "Simplify"},
};

constexpr Named<DicomVersion> DICOM_VERSIONS[] = {
    {DicomVersion_2008, "2008"},
    {DicomVersion_2017c, "2017c"},
    {DicomVersion_2021b, "2021b"},
    {DicomVersion_2023b, "2023b"},
};

constexpr Named<DicomRequestType> DICOM_REQUEST_TYPES[] = {
    {DicomRequestType_Echo, "Echo"},
    {DicomRequestType_Find, "Find"},
    {DicomRequestType_FindWorklist, "FindWorklist"},
    {DicomRequestType_Get, "Get"},
    {DicomRequestType_Move, "Move"},
    {DicomRequestType_Store, "Store"},
    {DicomRequestType_NAction, "N-ACTION"},
    {DicomRequestType_NEventReport, "N-EVENT-REPORT"},
};

constexpr Named<JobState> JOB_STATES[] = {
    {JobState_Pending, "Pending"}, {JobState_Running, "Running"}, {JobState_Success, "Success"},
    {JobState_Failure, "Failure"}, {JobState_Paused, "Paused"},   {JobState_Retry, "Retry"},
};

// The texts are the DICOM service names, so "C-MOVE" is read but "Move" is not. The message in
// StringToRetrieveMethod() lists these texts by hand and must be kept in step with the rows.
constexpr Named<RetrieveMethod> RETRIEVE_METHODS[] = {
    {RetrieveMethod_Move, "C-MOVE"},
    {RetrieveMethod_Get, "C-GET"},
    {RetrieveMethod_SystemDefault, "SystemDefault"},
};

// Neighbouring literals are joined by the compiler into one text, so the space before each closing
// quote in a split sentence is needed to keep two words apart.
constexpr Named<StorageCommitmentFailureReason> FAILURE_REASONS[] = {
    {StorageCommitmentFailureReason_Success, "Success"},
    {StorageCommitmentFailureReason_ProcessingFailure,
     "A general failure in processing the operation was encountered"},
    {StorageCommitmentFailureReason_NoSuchObjectInstance,
     "One or more of the elements in the Referenced SOP Instance Sequence was not available"},
    {StorageCommitmentFailureReason_ClassInstanceConflict,
     "The SOP Class of an element in the Referenced SOP Instance Sequence did not correspond to "
     "the SOP class registered for this SOP Instance at the SCP"},
    {StorageCommitmentFailureReason_ReferencedSOPClassNotSupported,
     "Storage Commitment has been requested for a SOP Instance with a SOP Class that is not "
     "supported by the SCP"},
    {StorageCommitmentFailureReason_DuplicateTransactionUID,
     "The Transaction UID of the Storage Commitment Request is already in use"},
    {StorageCommitmentFailureReason_ResourceLimitation,
     "The SCP does not currently have enough resources to store the requested SOP Instance(s)"},
};
}  // namespace

bool IsUserContentType(FileContentType type)
{
  // Both ends belong to the range: 1024 and 65535 are user types, 1023 and 65536 are not. Numbers
  // in between, such as 1100, are valid values of the type although no enumerator names them,
  // thanks to its fixed int32_t base.
  return type >= FileContentType_StartUser && type <= FileContentType_EndUser;
}

const char* EnumerationToString(HttpMethod method)
{
  // LookupName() gives null for a missing row, which NameOf() would turn into an exception; here
  // an unknown method still yields a printable text.
  const char* name = LookupName(HTTP_METHODS, method);
  return name != nullptr ? name : "?";
}

const char* EnumerationToString(ImageFormat format)
{
  return NameOf(IMAGE_FORMATS, format);
}

ImageFormat StringToImageFormat(const std::string& text)
{
  return ValueOfIgnoringCase(IMAGE_FORMATS, text);
}

const char* EnumerationToString(Endianness endianness)
{
  return NameOf(ENDIANNESSES, endianness);
}

const char* EnumerationToString(RequestOrigin origin)
{
  return NameOf(REQUEST_ORIGINS, origin);
}

RequestOrigin StringToRequestOrigin(const std::string& text)
{
  return ValueOf(REQUEST_ORIGINS, text);
}

const char* EnumerationToString(PixelFormat format)
{
  return NameOf(PIXEL_FORMATS, format);
}

unsigned int GetBytesPerPixel(PixelFormat format)
{
  // The size covers all channels of a pixel, not one sample: RGB48 has three channels of 16 bits,
  // hence 6 bytes, and a row of 512 RGB24 pixels takes 512 * 3 = 1536 bytes without padding.
  // Formats are grouped by size, whatever their channels or sample type.
  switch (format)
  {
    case PixelFormat_Grayscale8:
      return 1;

    case PixelFormat_Grayscale16:
    case PixelFormat_SignedGrayscale16:
      return 2;

    case PixelFormat_RGB24:
      return 3;

    case PixelFormat_RGBA32:
    case PixelFormat_Float32:
    case PixelFormat_BGRA32:
    case PixelFormat_Grayscale32:
      return 4;

    case PixelFormat_RGB48:
      return 6;

    case PixelFormat_Grayscale64:
    case PixelFormat_RGBA64:
      return 8;

    // Takes in PixelFormat_Invalid as well as numbers without an enumerator, so a caller never
    // gets a size of 0 to multiply or divide by.
    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

const char* EnumerationToString(PhotometricInterpretation interpretation)
{
  // Must come before NameOf(), which would raise for this value.
  if (interpretation == PhotometricInterpretation_Unknown)
  {
    return "Unknown";
  }
  return NameOf(PHOTOMETRIC_INTERPRETATIONS, interpretation);
}

PhotometricInterpretation StringToPhotometricInterpretation(const std::string& text)
{
  return ValueOf(PHOTOMETRIC_INTERPRETATIONS, text);
}

const char* EnumerationToString(DicomToJsonFormat format)
{
  return NameOf(DICOM_TO_JSON_FORMATS, format);
}

DicomToJsonFormat StringToDicomToJsonFormat(const std::string& text)
{
  return ValueOf(DICOM_TO_JSON_FORMATS, text);
}

const char* EnumerationToString(DicomVersion version)
{
  return NameOf(DICOM_VERSIONS, version);
}

DicomVersion StringToDicomVersion(const std::string& text)
{
  // LookupValue() replaces ValueOf() here so that the exception can quote the rejected text. The
  // match is exact: "2021b" is found, "2021B" and "2021" are not.
  if (const auto value = LookupValue(DICOM_VERSIONS, text))
  {
    return *value;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange,
                         "Unknown specific version of the DICOM standard: " + text);
}

const char* EnumerationToString(DicomRequestType type)
{
  return NameOf(DICOM_REQUEST_TYPES, type);
}

const char* EnumerationToString(JobState state)
{
  return NameOf(JOB_STATES, state);
}

JobState StringToJobState(const std::string& text)
{
  return ValueOf(JOB_STATES, text);
}

const char* EnumerationToString(RetrieveMethod method)
{
  return NameOf(RETRIEVE_METHODS, method);
}

RetrieveMethod StringToRetrieveMethod(const std::string& text)
{
  if (const auto value = LookupValue(RETRIEVE_METHODS, text))
  {
    return *value;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange,
                         "RetrieveMethod can be \"C-MOVE\", \"C-GET\" or \"SystemDefault\": " +
                             text);
}

const char* EnumerationToString(StorageCommitmentFailureReason reason)
{
  // A code outside the table, such as 0x0001, gets the general text below, so reporting a failure
  // does not itself raise.
  const char* name = LookupName(FAILURE_REASONS, reason);
  return name != nullptr ? name : "Unknown failure reason";
}
}  // namespace Tessark
