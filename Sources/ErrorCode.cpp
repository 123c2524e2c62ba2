/*
 * Gives an error code its two outward forms: an English description and an HTTP status. The
 * description comes from a table and the status from a switch, and neither consults the other, so
 * a new code needs a row in the first and, unless 500 suits it, a case in the second. Neither
 * function raises for an unfamiliar code: one answers with a generic text, the other with status
 * 500. Codes from ErrorCode_START_PLUGINS upwards form an open range that shares one description
 * and, having no case, the status 500.
 */
#include "Sources/ErrorCode.h"

#include "Sources/NameTable.h"

#include <algorithm>

namespace Tessark
{
namespace
{
// The texts are fixed, so details such as a rejected value have to travel in the separate message
// of an exception, as StringToResourceType does. The last row stands for the whole plugin range;
// ErrorCode_Plugin is a different matter, an error of the plugin engine itself. A code left out of
// this table still compiles and is described as "Unknown error code".
constexpr Named<ErrorCode> DESCRIPTIONS[] = {
    {ErrorCode_InternalError, "Internal error"},
    {ErrorCode_Success, "Success"},
    {ErrorCode_Plugin, "Error encountered within the plugin engine"},
    {ErrorCode_NotImplemented, "Not implemented yet"},
    {ErrorCode_ParameterOutOfRange, "Parameter out of range"},
    {ErrorCode_NotEnoughMemory, "The server hosting Tessark is running out of memory"},
    {ErrorCode_BadParameterType, "Bad type for a parameter"},
    {ErrorCode_BadSequenceOfCalls, "Bad sequence of calls"},
    {ErrorCode_InexistentItem, "Accessing an inexistent item"},
    {ErrorCode_BadRequest, "Bad request"},
    {ErrorCode_NetworkProtocol, "Error in the network protocol"},
    {ErrorCode_SystemCommand, "Error while calling a system command"},
    {ErrorCode_Database, "Error with the database engine"},
    {ErrorCode_UriSyntax, "Badly formatted URI"},
    {ErrorCode_InexistentFile, "Inexistent file"},
    {ErrorCode_CannotWriteFile, "Cannot write to file"},
    {ErrorCode_BadFileFormat, "Bad file format"},
    {ErrorCode_Timeout, "Timeout"},
    {ErrorCode_UnknownResource, "Unknown resource"},
    {ErrorCode_IncompatibleDatabaseVersion, "Incompatible version of the database"},
    {ErrorCode_FullStorage, "The file storage is full"},
    {ErrorCode_CorruptedFile, "Corrupted file (e.g. inconsistent MD5 hash)"},
    {ErrorCode_InexistentTag, "Inexistent tag"},
    {ErrorCode_ReadOnly, "Cannot modify a read-only data structure"},
    {ErrorCode_IncompatibleImageFormat, "Incompatible format of the images"},
    {ErrorCode_IncompatibleImageSize, "Incompatible size of the images"},
    {ErrorCode_SharedLibrary, "Error while using a shared library (plugin)"},
    {ErrorCode_UnknownPluginService, "Plugin invoking an unknown service"},
    {ErrorCode_UnknownDicomTag, "Unknown DICOM tag"},
    {ErrorCode_BadJson, "Cannot parse a JSON document"},
    {ErrorCode_Unauthorized, "Bad credentials were provided to an HTTP request"},
    {ErrorCode_BadFont, "Badly formatted font file"},
    {ErrorCode_DatabasePlugin,
     "The plugin implementing a custom database back-end does not fulfill the proper interface"},
    {ErrorCode_StorageAreaPlugin, "Error in the plugin implementing a custom storage area"},
    {ErrorCode_EmptyRequest, "The request is empty"},
    {ErrorCode_NotAcceptable,
     "Cannot send a response which is acceptable according to the Accept HTTP header"},
    {ErrorCode_NullPointer, "Cannot handle a NULL pointer"},
    {ErrorCode_DatabaseUnavailable,
     "The database is currently not available (probably a transient situation)"},
    {ErrorCode_CanceledJob, "This job was canceled"},
    {ErrorCode_BadGeometry, "Geometry error encountered in Kelvarn"},
    {ErrorCode_SslInitialization, "Cannot initialize SSL encryption, check out your certificates"},
    {ErrorCode_DiscontinuedAbi,
     "Calling a function that has been removed from the Tessark Framework"},
    {ErrorCode_BadRange, "Incorrect range request"},
    {ErrorCode_DatabaseCannotSerialize, "Database could not serialize access due to concurrent "
                                        "update, the transaction should be retried"},
    {ErrorCode_Revision,
     "A bad revision number was provided, which might indicate conflict between multiple writers"},
    {ErrorCode_MainDicomTagsMultiplyDefined,
     "A main DICOM Tag has been defined multiple times for the same resource level"},
    {ErrorCode_ForbiddenAccess, "Access to a resource is forbidden"},
    {ErrorCode_DuplicateResource, "Duplicate resource"},
    {ErrorCode_IncompatibleConfigurations,
     "Your configuration file contains configuration that are mutually incompatible"},
    {ErrorCode_SQLiteNotOpened, "SQLite: The database is not opened"},
    {ErrorCode_SQLiteAlreadyOpened, "SQLite: Connection is already open"},
    {ErrorCode_SQLiteCannotOpen, "SQLite: Unable to open the database"},
    {ErrorCode_SQLiteStatementAlreadyUsed,
     "SQLite: This cached statement is already being referred to"},
    {ErrorCode_SQLiteExecute, "SQLite: Cannot execute a command"},
    {ErrorCode_SQLiteRollbackWithoutTransaction,
     "SQLite: Rolling back a nonexistent transaction (have you called Begin()?)"},
    {ErrorCode_SQLiteCommitWithoutTransaction, "SQLite: Committing a nonexistent transaction"},
    {ErrorCode_SQLiteRegisterFunction, "SQLite: Unable to register a function"},
    {ErrorCode_SQLiteFlush, "SQLite: Unable to flush the database"},
    {ErrorCode_SQLiteCannotRun, "SQLite: Cannot run a cached statement"},
    {ErrorCode_SQLiteCannotStep, "SQLite: Cannot step over a cached statement"},
    {ErrorCode_SQLiteBindOutOfRange, "SQLite: Bind a value while out of range (serious error)"},
    {ErrorCode_SQLitePrepareStatement, "SQLite: Cannot prepare a cached statement"},
    {ErrorCode_SQLiteTransactionAlreadyStarted, "SQLite: Beginning the same transaction twice"},
    {ErrorCode_SQLiteTransactionCommit, "SQLite: Failure when committing the transaction"},
    {ErrorCode_SQLiteTransactionBegin, "SQLite: Cannot start a transaction"},
    {ErrorCode_DirectoryOverFile,
     "The directory to be created is already occupied by a regular file"},
    {ErrorCode_FileStorageCannotWrite,
     "Unable to create a subdirectory or a file in the file storage"},
    {ErrorCode_DirectoryExpected, "The specified path does not point to a directory"},
    {ErrorCode_HttpPortInUse, "The TCP port of the HTTP server is privileged or already in use or "
                              "one of the HTTP bind addresses does not exist"},
    {ErrorCode_DicomPortInUse, "The TCP port of the DICOM server is privileged or already in use"},
    {ErrorCode_BadHttpStatusInRest, "This HTTP status is not allowed in a REST API"},
    {ErrorCode_RegularFileExpected, "The specified path does not point to a regular file"},
    {ErrorCode_PathToExecutable, "Unable to get the path to the executable"},
    {ErrorCode_MakeDirectory, "Cannot create a directory"},
    {ErrorCode_BadApplicationEntityTitle,
     "An application entity title (AET) cannot be empty or be longer than 16 characters"},
    {ErrorCode_NoCFindHandler, "No request handler factory for DICOM C-FIND SCP"},
    {ErrorCode_NoCMoveHandler, "No request handler factory for DICOM C-MOVE SCP"},
    {ErrorCode_NoCStoreHandler, "No request handler factory for DICOM C-STORE SCP"},
    {ErrorCode_NoApplicationEntityFilter, "No application entity filter"},
    {ErrorCode_NoSopClassOrInstance,
     "DicomUserConnection: Unable to find the SOP class and instance"},
    {ErrorCode_NoPresentationContext,
     "DicomUserConnection: No acceptable presentation context for modality"},
    {ErrorCode_DicomFindUnavailable,
     "DicomUserConnection: The C-FIND command is not supported by the remote SCP"},
    {ErrorCode_DicomMoveUnavailable,
     "DicomUserConnection: The C-MOVE command is not supported by the remote SCP"},
    {ErrorCode_CannotStoreInstance, "Cannot store an instance"},
    {ErrorCode_CreateDicomNotString,
     "Only string values are supported when creating DICOM instances"},
    {ErrorCode_CreateDicomOverrideTag, "Trying to override a value inherited from a parent module"},
    {ErrorCode_CreateDicomUseContent,
     "Use \"Content\" to inject an image into a new DICOM instance"},
    {ErrorCode_CreateDicomNoPayload, "No payload is present for one instance in the series"},
    {ErrorCode_CreateDicomUseDataUriScheme,
     "The payload of the DICOM instance must be specified according to Data URI scheme"},
    {ErrorCode_CreateDicomBadParent,
     "Trying to attach a new DICOM instance to an inexistent resource"},
    {ErrorCode_CreateDicomParentIsInstance,
     "Trying to attach a new DICOM instance to an instance (must be a series, study or patient)"},
    {ErrorCode_CreateDicomParentEncoding, "Unable to get the encoding of the parent resource"},
    {ErrorCode_UnknownModality, "Unknown modality"},
    {ErrorCode_BadJobOrdering, "Bad ordering of filters in a job"},
    {ErrorCode_JsonToLuaTable, "Cannot convert the given JSON object to a Lua table"},
    {ErrorCode_CannotCreateLua, "Cannot create the Lua context"},
    {ErrorCode_CannotExecuteLua, "Cannot execute a Lua command"},
    {ErrorCode_LuaAlreadyExecuted, "Arguments cannot be pushed after the Lua function is executed"},
    {ErrorCode_LuaBadOutput, "The Lua function does not give the expected number of outputs"},
    {ErrorCode_NotLuaPredicate,
     "The Lua function is not a predicate (only true/false outputs allowed)"},
    {ErrorCode_LuaReturnsNoString, "The Lua function does not return a string"},
    {ErrorCode_StorageAreaAlreadyRegistered,
     "Another plugin has already registered a custom storage area"},
    {ErrorCode_DatabaseBackendAlreadyRegistered,
     "Another plugin has already registered a custom database back-end"},
    {ErrorCode_DatabaseNotInitialized,
     "Plugin trying to call the database during its initialization"},
    {ErrorCode_SslDisabled, "Tessark has been built without SSL support"},
    {ErrorCode_CannotOrderSlices, "Unable to order the slices of the series"},
    {ErrorCode_NoWorklistHandler, "No request handler factory for DICOM C-Find Modality SCP"},
    {ErrorCode_AlreadyExistingTag, "Cannot override the value of a tag that already exists"},
    {ErrorCode_NoStorageCommitmentHandler,
     "No request handler factory for DICOM N-ACTION SCP (storage commitment)"},
    {ErrorCode_NoCGetHandler, "No request handler factory for DICOM C-GET SCP"},
    {ErrorCode_DicomGetUnavailable,
     "DicomUserConnection: The C-GET command is not supported by the remote SCP"},
    {ErrorCode_UnsupportedMediaType, "Unsupported media type"},
    {ErrorCode_START_PLUGINS, "Error encountered within some plugin"},
};
}  // namespace

// Clamps the code to the start of the plugin range, then looks it up. Unlike the overloads for
// MIME types or manufacturers, it uses LookupName and not NameOf, so a missing row leads to a
// fallback text instead of an exception. That matters to a caller that is already reporting an
// error, where a second exception would hide the first.
const char* EnumerationToString(ErrorCode code)
{
  // With S for the value of ErrorCode_START_PLUGINS, S + 7 is lowered to S and gives "Error
  // encountered within some plugin", while a code below S is looked up unchanged. This needs the
  // framework's own codes to stay smaller than S: a larger one would be described as a plugin
  // error.
  const char* description = LookupName(DESCRIPTIONS, std::min(code, ErrorCode_START_PLUGINS));
  // Null means a gap below the plugin range, for instance an integer cast to ErrorCode that no row
  // names.
  return description != nullptr ? description : "Unknown error code";
}

// Separates requests that have to change (4xx) from those that may succeed later (503) and from
// the remaining failures (500). Only the code counts, not where it was raised:
// StringToResourceType("foo") raises ParameterOutOfRange and so gives 400, while GetContent() on
// an empty ErrorPayload raises BadSequenceOfCalls and gives 500. Because of the default label,
// compilers do not warn about a code that was forgotten here.
HttpStatus ConvertErrorCodeToHttpStatus(ErrorCode code)
{
  switch (code)
  {
    case ErrorCode_Success:
      return HttpStatus_200_Ok;

    // These codes are also raised for bad arguments inside the server, for example by GetLevel for
    // an invalid enumeration value, and the client sees 400 in that case too.
    case ErrorCode_ParameterOutOfRange:
    case ErrorCode_BadParameterType:
    case ErrorCode_BadRequest:
    case ErrorCode_UriSyntax:
    case ErrorCode_BadFileFormat:
    case ErrorCode_BadJson:
    // Mistakes in a request that creates a DICOM instance. A parent that does not exist is among
    // them, and so gives 400 and not 404. ErrorCode_CreateDicomParentEncoding is not listed and
    // ends in the default case.
    case ErrorCode_CreateDicomNotString:
    case ErrorCode_CreateDicomOverrideTag:
    case ErrorCode_CreateDicomUseContent:
    case ErrorCode_CreateDicomNoPayload:
    case ErrorCode_CreateDicomUseDataUriScheme:
    case ErrorCode_CreateDicomBadParent:
    case ErrorCode_CreateDicomParentIsInstance:
      return HttpStatus_400_BadRequest;

    case ErrorCode_Unauthorized:
      return HttpStatus_401_Unauthorized;

    // Kept apart from 401, which in HTTP asks the client to authenticate. With 403, sending the
    // same credentials again is not expected to help.
    case ErrorCode_ForbiddenAccess:
      return HttpStatus_403_Forbidden;

    // Missing things share 404 whatever their size, from a whole resource down to a single tag.
    // ErrorCode_UnknownModality is not among them and gives 500.
    case ErrorCode_InexistentItem:
    case ErrorCode_InexistentFile:
    case ErrorCode_UnknownResource:
    case ErrorCode_InexistentTag:
      return HttpStatus_404_NotFound;

    // Concerns the format of the response, which the client restricts with its Accept header. The
    // media type of what the client sends is the business of 415 below.
    case ErrorCode_NotAcceptable:
      return HttpStatus_406_NotAcceptable;

    // The request clashes with what is already stored: its revision number does not match, or the
    // resource exists. A client can fetch the current state and decide again, which 400 would not
    // suggest.
    case ErrorCode_Revision:
    case ErrorCode_DuplicateResource:
      return HttpStatus_409_Conflict;

    case ErrorCode_UnsupportedMediaType:
      return HttpStatus_415_UnsupportedMediaType;

    case ErrorCode_BadRange:
      return HttpStatus_416_RequestedRangeNotSatisfiable;

    // The descriptions of both codes speak of a passing condition, so the client may repeat the
    // request as it is. The general ErrorCode_Database makes no such promise and stays at 500.
    case ErrorCode_DatabaseUnavailable:
    case ErrorCode_DatabaseCannotSerialize:
      return HttpStatus_503_ServiceUnavailable;

    // Takes in the plugin range, the SQLite and Lua codes, and a new code that has no case yet.
    // Conditions such as ErrorCode_FullStorage and ErrorCode_Timeout also end here, as does
    // ErrorCode_NotImplemented, which gives 500 and not 501.
    default:
      return HttpStatus_500_InternalServerError;
  }
}
}  // namespace Tessark
