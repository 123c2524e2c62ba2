/* The C interface between the Tessark server (the host) and its plugins, version 1.7.0, as far as
 * this plugin uses it. It is a binary interface: TessarkCPluginLayout.c pins every record.
 *
 * Each operation of the host is a numbered service, invoked through the context with a pointer to
 * its parameter record. In the records:
 *  - a field that the service does not use is zero or null;
 *  - the host fills a `char**` with a text, or null, and a `TessarkPluginMemoryBuffer*` with a
 *    block, which the caller releases with the context's Free. After a failure there is nothing to
 *    release;
 *  - the host fills a `const char**` with a text that it keeps;
 *  - a handle that the host gives is the caller's, until freed by its service or handed back.
 *
 * An enumerator that ends in _INTERNAL only fixes the width of its type at 32 bits. */

#pragma once

#include <stdint.h>

/* Enumerations */

/* Numbered like Tessark::ErrorCode. */
typedef enum
{
  /* The one negative code, so the type must be signed. Passed on through an unsigned 32-bit
     integer, it would turn into 4294967295. */
  TessarkPluginErrorCode_InternalError = -1,
  /* Zero alone means success. Testing against it also catches a number that has no name in this
     list. */
  TessarkPluginErrorCode_Success = 0,
  TessarkPluginErrorCode_Plugin = 1,
  TessarkPluginErrorCode_NotImplemented = 2,
  TessarkPluginErrorCode_ParameterOutOfRange = 3,
  TessarkPluginErrorCode_NotEnoughMemory = 4,
  TessarkPluginErrorCode_BadParameterType = 5,
  TessarkPluginErrorCode_BadSequenceOfCalls = 6,
  TessarkPluginErrorCode_InexistentItem = 7,
  TessarkPluginErrorCode_BadRequest = 8,
  TessarkPluginErrorCode_NetworkProtocol = 9,
  TessarkPluginErrorCode_SystemCommand = 10,
  TessarkPluginErrorCode_Database = 11,
  TessarkPluginErrorCode_UriSyntax = 12,
  TessarkPluginErrorCode_InexistentFile = 13,
  TessarkPluginErrorCode_CannotWriteFile = 14,
  TessarkPluginErrorCode_BadFileFormat = 15,
  TessarkPluginErrorCode_Timeout = 16,
  TessarkPluginErrorCode_UnknownResource = 17,
  TessarkPluginErrorCode_IncompatibleDatabaseVersion = 18,
  TessarkPluginErrorCode_FullStorage = 19,
  TessarkPluginErrorCode_CorruptedFile = 20,
  TessarkPluginErrorCode_InexistentTag = 21,
  TessarkPluginErrorCode_ReadOnly = 22,
  TessarkPluginErrorCode_IncompatibleImageFormat = 23,
  TessarkPluginErrorCode_IncompatibleImageSize = 24,
  TessarkPluginErrorCode_SharedLibrary = 25,
  TessarkPluginErrorCode_UnknownPluginService = 26,
  TessarkPluginErrorCode_UnknownDicomTag = 27,
  TessarkPluginErrorCode_BadJson = 28,
  TessarkPluginErrorCode_Unauthorized = 29,
  TessarkPluginErrorCode_BadFont = 30,
  TessarkPluginErrorCode_DatabasePlugin = 31,
  TessarkPluginErrorCode_StorageAreaPlugin = 32,
  TessarkPluginErrorCode_EmptyRequest = 33,
  TessarkPluginErrorCode_NotAcceptable = 34,
  TessarkPluginErrorCode_NullPointer = 35,
  TessarkPluginErrorCode_DatabaseUnavailable = 36,
  TessarkPluginErrorCode_CanceledJob = 37,
  TessarkPluginErrorCode_BadGeometry = 38,
  TessarkPluginErrorCode_SslInitialization = 39,

  /* The numbers jump from 39 to 1000, and later to 2000 and 3000. They cross a binary interface,
     so the gaps must stay: closing them would give a code another meaning on the other side. */
  TessarkPluginErrorCode_SQLiteNotOpened = 1000,
  TessarkPluginErrorCode_SQLiteAlreadyOpened = 1001,
  TessarkPluginErrorCode_SQLiteCannotOpen = 1002,
  TessarkPluginErrorCode_SQLiteStatementAlreadyUsed = 1003,
  TessarkPluginErrorCode_SQLiteExecute = 1004,
  TessarkPluginErrorCode_SQLiteRollbackWithoutTransaction = 1005,
  TessarkPluginErrorCode_SQLiteCommitWithoutTransaction = 1006,
  TessarkPluginErrorCode_SQLiteRegisterFunction = 1007,
  TessarkPluginErrorCode_SQLiteFlush = 1008,
  TessarkPluginErrorCode_SQLiteCannotRun = 1009,
  TessarkPluginErrorCode_SQLiteCannotStep = 1010,
  TessarkPluginErrorCode_SQLiteBindOutOfRange = 1011,
  TessarkPluginErrorCode_SQLitePrepareStatement = 1012,
  TessarkPluginErrorCode_SQLiteTransactionAlreadyStarted = 1013,
  TessarkPluginErrorCode_SQLiteTransactionCommit = 1014,
  TessarkPluginErrorCode_SQLiteTransactionBegin = 1015,

  TessarkPluginErrorCode_DirectoryOverFile = 2000,
  TessarkPluginErrorCode_FileStorageCannotWrite = 2001,
  TessarkPluginErrorCode_DirectoryExpected = 2002,
  TessarkPluginErrorCode_HttpPortInUse = 2003,
  TessarkPluginErrorCode_DicomPortInUse = 2004,
  TessarkPluginErrorCode_BadHttpStatusInRest = 2005,
  TessarkPluginErrorCode_RegularFileExpected = 2006,
  TessarkPluginErrorCode_PathToExecutable = 2007,
  TessarkPluginErrorCode_MakeDirectory = 2008,
  TessarkPluginErrorCode_BadApplicationEntityTitle = 2009,
  TessarkPluginErrorCode_NoCFindHandler = 2010,
  TessarkPluginErrorCode_NoCMoveHandler = 2011,
  TessarkPluginErrorCode_NoCStoreHandler = 2012,
  TessarkPluginErrorCode_NoApplicationEntityFilter = 2013,
  TessarkPluginErrorCode_NoSopClassOrInstance = 2014,
  TessarkPluginErrorCode_NoPresentationContext = 2015,
  TessarkPluginErrorCode_DicomFindUnavailable = 2016,
  TessarkPluginErrorCode_DicomMoveUnavailable = 2017,
  TessarkPluginErrorCode_CannotStoreInstance = 2018,
  TessarkPluginErrorCode_CreateDicomNotString = 2019,
  TessarkPluginErrorCode_CreateDicomOverrideTag = 2020,
  TessarkPluginErrorCode_CreateDicomUseContent = 2021,
  TessarkPluginErrorCode_CreateDicomNoPayload = 2022,
  TessarkPluginErrorCode_CreateDicomUseDataUriScheme = 2023,
  TessarkPluginErrorCode_CreateDicomBadParent = 2024,
  TessarkPluginErrorCode_CreateDicomParentIsInstance = 2025,
  TessarkPluginErrorCode_CreateDicomParentEncoding = 2026,
  TessarkPluginErrorCode_UnknownModality = 2027,
  TessarkPluginErrorCode_BadJobOrdering = 2028,
  TessarkPluginErrorCode_JsonToLuaTable = 2029,
  TessarkPluginErrorCode_CannotCreateLua = 2030,
  TessarkPluginErrorCode_CannotExecuteLua = 2031,
  TessarkPluginErrorCode_LuaAlreadyExecuted = 2032,
  TessarkPluginErrorCode_LuaBadOutput = 2033,
  TessarkPluginErrorCode_NotLuaPredicate = 2034,
  TessarkPluginErrorCode_LuaReturnsNoString = 2035,
  TessarkPluginErrorCode_StorageAreaAlreadyRegistered = 2036,
  TessarkPluginErrorCode_DatabaseBackendAlreadyRegistered = 2037,
  TessarkPluginErrorCode_DatabaseNotInitialized = 2038,
  TessarkPluginErrorCode_SslDisabled = 2039,
  TessarkPluginErrorCode_CannotOrderSlices = 2040,
  TessarkPluginErrorCode_NoWorklistHandler = 2041,
  TessarkPluginErrorCode_AlreadyExistingTag = 2042,
  TessarkPluginErrorCode_NoStorageCommitmentHandler = 2043,
  TessarkPluginErrorCode_NoCGetHandler = 2044,

  TessarkPluginErrorCode_UnsupportedMediaType = 3000,
  _TessarkPluginErrorCode_INTERNAL = 0x7fffffff
} TessarkPluginErrorCode;

/* Tells how the bytes behind an image buffer are to be read. The numbers follow neither size nor
   kind, as Grayscale32 is 8 and RGB48 is 7, so compare them for equality only and take the bytes
   per pixel from a switch. */
typedef enum
{
  /* Formats start at 1 and Unknown is 6, so a field that was only zeroed holds no format of this
     list. */
  TessarkPluginPixelFormat_Grayscale8 = 1,
  TessarkPluginPixelFormat_Grayscale16 = 2,
  TessarkPluginPixelFormat_SignedGrayscale16 = 3,
  TessarkPluginPixelFormat_RGB24 = 4,
  /* Has four bytes per pixel like BGRA32, so neither pitch nor buffer size can reveal a mix-up of
     the two: 100 pixels take 400 bytes in both. */
  TessarkPluginPixelFormat_RGBA32 = 5,
  TessarkPluginPixelFormat_Unknown = 6,
  TessarkPluginPixelFormat_RGB48 = 7,
  TessarkPluginPixelFormat_Grayscale32 = 8,
  TessarkPluginPixelFormat_Float32 = 9,
  TessarkPluginPixelFormat_BGRA32 = 10,
  TessarkPluginPixelFormat_Grayscale64 = 11,
  _TessarkPluginPixelFormat_INTERNAL = 0x7fffffff
} TessarkPluginPixelFormat;

/* Not numbered like Tessark::HttpMethod. */
typedef enum
{
  /* Zero is no method, so this field has to be set in every record that has one. A value of the
     C++ enumeration must be mapped case by case, not cast. */
  TessarkPluginHttpMethod_Get = 1,
  TessarkPluginHttpMethod_Post = 2,
  TessarkPluginHttpMethod_Put = 3,
  TessarkPluginHttpMethod_Delete = 4,
  _TessarkPluginHttpMethod_INTERNAL = 0x7fffffff
} TessarkPluginHttpMethod;

/* PNG is 0, which is also what a zeroed field holds, so a format that was forgotten cannot be told
   from a request for PNG. */
typedef enum
{
  TessarkPluginImageFormat_Png = 0,
  TessarkPluginImageFormat_Jpeg = 1,
  TessarkPluginImageFormat_Dicom = 2,
  _TessarkPluginImageFormat_INTERNAL = 0x7fffffff
} TessarkPluginImageFormat;

/* Selects the text that SetPluginProperty changes. The record carries a single property, so
   setting all three takes three calls. */
typedef enum
{
  _TessarkPluginProperty_Description = 1,
  _TessarkPluginProperty_RootUri = 2,
  _TessarkPluginProperty_TessarkExplorer = 3,
  _TessarkPluginProperty_INTERNAL = 0x7fffffff
} _TessarkPluginProperty;

/* A choice of one form, unlike the flags that go with it in the records. Its values must not be
   combined: 1 | 2 gives 3, which is just another form. */
typedef enum
{
  TessarkPluginDicomToJsonFormat_Full = 1,
  TessarkPluginDicomToJsonFormat_Short = 2,
  TessarkPluginDicomToJsonFormat_Human = 3,
  _TessarkPluginDicomToJsonFormat_INTERNAL = 0x7fffffff
} TessarkPluginDicomToJsonFormat;

/* A set of bits. */
typedef enum
{
  /* Each flag is a power of two, to be joined with |. Private tags and pixel data together make 2
     | 8 = 10. In C++ the result is an integer and needs a cast back to the enumeration. */
  TessarkPluginDicomToJsonFlags_None = 0,
  TessarkPluginDicomToJsonFlags_IncludeBinary = 1,
  TessarkPluginDicomToJsonFlags_IncludePrivateTags = 2,
  TessarkPluginDicomToJsonFlags_IncludeUnknownTags = 4,
  TessarkPluginDicomToJsonFlags_IncludePixelData = 8,
  TessarkPluginDicomToJsonFlags_ConvertBinaryToAscii = 16,
  TessarkPluginDicomToJsonFlags_ConvertBinaryToNull = 32,
  _TessarkPluginDicomToJsonFlags_INTERNAL = 0x7fffffff
} TessarkPluginDicomToJsonFlags;

/* A set of bits. */
typedef enum
{
  /* Both flags together make 1 | 2 = 3, which no enumerator names, so test the bits instead of
     switching over the value. */
  TessarkPluginCreateDicomFlags_None = 0,
  TessarkPluginCreateDicomFlags_DecodeDataUriScheme = 1,
  TessarkPluginCreateDicomFlags_GenerateIdentifiers = 2,
  _TessarkPluginCreateDicomFlags_INTERNAL = 0x7fffffff
} TessarkPluginCreateDicomFlags;

/* The host would write a value of this type through `resultOrigin`, so its width matters as much
   as its numbers. */
typedef enum
{
  TessarkPluginInstanceOrigin_Unknown = 1,
  TessarkPluginInstanceOrigin_DicomProtocol = 2,
  TessarkPluginInstanceOrigin_RestApi = 3,
  TessarkPluginInstanceOrigin_Plugin = 4,
  TessarkPluginInstanceOrigin_Lua = 5,
  _TessarkPluginInstanceOrigin_INTERNAL = 0x7fffffff
} TessarkPluginInstanceOrigin;

typedef enum
{
  TessarkPluginValueRepresentation_AE = 1,
  TessarkPluginValueRepresentation_AS = 2,
  TessarkPluginValueRepresentation_AT = 3,
  TessarkPluginValueRepresentation_CS = 4,
  TessarkPluginValueRepresentation_DA = 5,
  TessarkPluginValueRepresentation_DS = 6,
  TessarkPluginValueRepresentation_DT = 7,
  TessarkPluginValueRepresentation_FD = 8,
  TessarkPluginValueRepresentation_FL = 9,
  TessarkPluginValueRepresentation_IS = 10,
  TessarkPluginValueRepresentation_LO = 11,
  TessarkPluginValueRepresentation_LT = 12,
  TessarkPluginValueRepresentation_OB = 13,
  TessarkPluginValueRepresentation_OF = 14,
  TessarkPluginValueRepresentation_OW = 15,
  TessarkPluginValueRepresentation_PN = 16,
  TessarkPluginValueRepresentation_SH = 17,
  TessarkPluginValueRepresentation_SL = 18,
  TessarkPluginValueRepresentation_SQ = 19,
  TessarkPluginValueRepresentation_SS = 20,
  TessarkPluginValueRepresentation_ST = 21,
  TessarkPluginValueRepresentation_TM = 22,
  TessarkPluginValueRepresentation_UI = 23,
  TessarkPluginValueRepresentation_UL = 24,
  TessarkPluginValueRepresentation_UN = 25,
  TessarkPluginValueRepresentation_US = 26,
  TessarkPluginValueRepresentation_UT = 27,
  _TessarkPluginValueRepresentation_INTERNAL = 0x7fffffff
} TessarkPluginValueRepresentation;

/* What a job's step callback returns. It is no error code: success is 1 here but 0 in
   TessarkPluginErrorCode, so converting one to the other needs a mapping. */
typedef enum
{
  TessarkPluginJobStepStatus_Success = 1,
  TessarkPluginJobStepStatus_Failure = 2,
  TessarkPluginJobStepStatus_Continue = 3
} TessarkPluginJobStepStatus;

/* Tells the stop callback why the job stops. The numbers differ in meaning from those of the step
   status: 2 is a pause here and a failure there. */
typedef enum
{
  TessarkPluginJobStopReason_Success = 1,
  TessarkPluginJobStopReason_Paused = 2,
  TessarkPluginJobStopReason_Failure = 3,
  TessarkPluginJobStopReason_Canceled = 4
} TessarkPluginJobStopReason;

/* Default is zero, so a zeroed record already holds a valid type. */
typedef enum
{
  TessarkPluginMetricsType_Default = 0,
  TessarkPluginMetricsType_Timer = 1
} TessarkPluginMetricsType;

typedef enum
{
  TessarkPluginDicomWebBinaryMode_Ignore = 0,
  TessarkPluginDicomWebBinaryMode_InlineBinary = 1,
  TessarkPluginDicomWebBinaryMode_BulkDataUri = 2
} TessarkPluginDicomWebBinaryMode;

/* Numbers of this interface, not the codes that DICOM puts into Failure Reason: a processing
   failure is 1 here and 0x0110 there, so a value needs translating on its way to or from a
   dataset. */
typedef enum
{
  TessarkPluginStorageCommitmentFailureReason_Success = 0,
  TessarkPluginStorageCommitmentFailureReason_ProcessingFailure = 1,
  TessarkPluginStorageCommitmentFailureReason_NoSuchObjectInstance = 2,
  TessarkPluginStorageCommitmentFailureReason_ResourceLimitation = 3,
  TessarkPluginStorageCommitmentFailureReason_ReferencedSOPClassNotSupported = 4,
  TessarkPluginStorageCommitmentFailureReason_ClassInstanceConflict = 5,
  TessarkPluginStorageCommitmentFailureReason_DuplicateTransactionUID = 6
} TessarkPluginStorageCommitmentFailureReason;

/* The log services and the two that delete through the REST API take a text in place of a record.
 */
typedef enum
{
  /* The number decides how the host reads `parameters`. As that is a const void*, the compiler
     cannot notice a record that belongs to another service. The pairing rests on the names of the
     records and the comments above them. */
  _TessarkPluginService_LogInfo = 1,
  _TessarkPluginService_LogWarning = 2,
  _TessarkPluginService_LogError = 3,
  _TessarkPluginService_SetPluginProperty = 7,
  _TessarkPluginService_GetConfiguration = 13,
  _TessarkPluginService_ReadFile = 15,
  _TessarkPluginService_CallHttpClient = 18,
  _TessarkPluginService_DicomBufferToJson = 21,
  _TessarkPluginService_CreateDicom = 23,
  _TessarkPluginService_ComputeMd5 = 24,
  /* Not interchangeable with CallHttpClient: the records start alike with a buffer for the answer,
     but differ from the second field on. */
  _TessarkPluginService_CallHttpClient2 = 27,
  _TessarkPluginService_AutodetectMimeType = 30,
  _TessarkPluginService_SetMetricsValue = 31,
  _TessarkPluginService_ChunkedHttpClient = 34,
  _TessarkPluginService_CreateMemoryBuffer = 38,

  /* Takes the same record as the NoLock form, so the number alone tells the host which kind of
     registration is meant. */
  _TessarkPluginService_RegisterRestCallback = 1000,
  _TessarkPluginService_RegisterRestCallbackNoLock = 1004,
  _TessarkPluginService_RegisterDecodeImageCallback = 1006,
  _TessarkPluginService_RegisterTranscoderCallback = 1015,

  /* The services of this group act on the output handle that a REST callback receives, which is
     the first field of each of their records. */
  _TessarkPluginService_AnswerBuffer = 2000,
  _TessarkPluginService_SendHttpStatusCode = 2003,
  _TessarkPluginService_SendMethodNotAllowed = 2005,
  _TessarkPluginService_SetHttpHeader = 2007,
  _TessarkPluginService_SendHttpStatus = 2010,
  _TessarkPluginService_CompressAndAnswerImage = 2011,
  _TessarkPluginService_SetHttpErrorDetails = 2013,

  _TessarkPluginService_GetDicomForInstance = 3000,
  _TessarkPluginService_RestApiGet = 3001,
  _TessarkPluginService_RestApiPost = 3002,
  _TessarkPluginService_RestApiDelete = 3003,
  _TessarkPluginService_RestApiPut = 3004,
  /* The AfterPlugins forms share the records of the plain ones and differ by number only.
     RestApiGet2 has a single number and makes the same choice with a field. */
  _TessarkPluginService_RestApiGetAfterPlugins = 3010,
  _TessarkPluginService_RestApiPostAfterPlugins = 3011,
  _TessarkPluginService_RestApiDeleteAfterPlugins = 3012,
  _TessarkPluginService_RestApiPutAfterPlugins = 3013,
  _TessarkPluginService_RestApiGet2 = 3015,

  /* Services 4000 to 4009 read an instance through _TessarkPluginAccessDicomInstance. Those for
     frames and for serializing use the second, wider record. */
  _TessarkPluginService_GetInstanceRemoteAet = 4000,
  _TessarkPluginService_GetInstanceJson = 4003,
  _TessarkPluginService_GetInstanceSimplifiedJson = 4004,
  _TessarkPluginService_GetInstanceTransferSyntaxUid = 4008,
  _TessarkPluginService_HasInstancePixelData = 4009,
  _TessarkPluginService_CreateDicomInstance = 4010,
  _TessarkPluginService_FreeDicomInstance = 4011,
  _TessarkPluginService_GetInstanceRawFrame = 4013,
  _TessarkPluginService_GetInstanceDecodedFrame = 4014,
  _TessarkPluginService_TranscodeDicomInstance = 4015,
  _TessarkPluginService_SerializeDicomInstance = 4016,

  /* This getter and the next four share one record, in which each has its own result pointer or
     shares the one for integers. */
  _TessarkPluginService_GetImagePixelFormat = 6000,
  _TessarkPluginService_GetImageWidth = 6001,
  _TessarkPluginService_GetImageHeight = 6002,
  _TessarkPluginService_GetImagePitch = 6003,
  _TessarkPluginService_GetImageBuffer = 6004,
  _TessarkPluginService_UncompressImage = 6005,
  _TessarkPluginService_FreeImage = 6006,
  _TessarkPluginService_CompressImage = 6007,
  _TessarkPluginService_CreateImage = 6012,
  _TessarkPluginService_CreateImageAccessor = 6013,
  _TessarkPluginService_DecodeDicomImage = 6014,

  _TessarkPluginService_WorklistIsMatch = 7002,
  _TessarkPluginService_WorklistGetDicomQuery = 7003,
  _TessarkPluginService_CreateFindMatcher = 7010,
  _TessarkPluginService_FreeFindMatcher = 7011,
  _TessarkPluginService_FindMatcherIsMatch = 7012,

  _TessarkPluginService_GetPeers = 8000,
  _TessarkPluginService_FreePeers = 8001,
  _TessarkPluginService_GetPeersCount = 8003,
  _TessarkPluginService_GetPeerName = 8004,
  _TessarkPluginService_GetPeerUrl = 8005,
  _TessarkPluginService_CallPeerApi = 8006,
  _TessarkPluginService_GetPeerUserProperty = 8007,

  _TessarkPluginService_CreateJob = 9000,
  _TessarkPluginService_FreeJob = 9001,
  _TessarkPluginService_SubmitJob = 9002,
  _TessarkPluginService_INTERNAL = 0x7fffffff
} _TessarkPluginService;

/* Handles, opaque to the plugin */

typedef struct _TessarkPluginRestOutput_t TessarkPluginRestOutput;
/* These structures are never defined for the plugin, so it can hold pointers to them but cannot
   copy or delete what they point to. As the types are distinct, the compiler refuses an image
   where a job is wanted. */
typedef struct _TessarkPluginImage_t TessarkPluginImage;
/* Released through FreeDicomInstance. The context's Free is for texts and blocks, and images,
   matchers, peers and jobs likewise have services of their own. */
typedef struct _TessarkPluginDicomInstance_t TessarkPluginDicomInstance;
typedef struct _TessarkPluginWorklistQuery_t TessarkPluginWorklistQuery;
typedef struct _TessarkPluginFindMatcher_t TessarkPluginFindMatcher;
typedef struct _TessarkPluginPeers_t TessarkPluginPeers;
typedef struct _TessarkPluginJob_t TessarkPluginJob;
typedef struct _TessarkPluginServerChunkedRequestReader_t TessarkPluginServerChunkedRequestReader;
typedef struct _TessarkPluginDicomWebNode_t TessarkPluginDicomWebNode;

/* The context */

typedef void (*TessarkPluginFree)(void* memory);

/* Belongs to the host and outlives the plugin. */
typedef struct _TessarkPluginContext_t
{
  void* pluginsManager;       /* Private to the host. */
  /* A parser has to cope with all three forms: "mainline" has no number, and "1.7" has no
     revision. */
  const char* tessarkVersion; /* "mainline", major.minor.revision or major.minor. */
  /* Must be used instead of the plugin's own free() or delete, since host and plugin may be linked
     to different runtimes with separate heaps. */
  TessarkPluginFree Free;
  /* The only way into the host. C has no member functions, so the context is passed again as the
     first argument. The structure's tag is spelled out because the typedef does not exist yet at
     this point. */
  TessarkPluginErrorCode (*InvokeService)(struct _TessarkPluginContext_t* context,
                                          _TessarkPluginService service, const void* parameters);
} TessarkPluginContext;

typedef struct
{
  /* Carries no link to its allocator, so whoever holds the block must know that the context's Free
     releases it. */
  void* data;
  /* Limits a block to 4294967295 bytes. The transcoder callback receives a 64-bit size, so its
     input may exceed what it can return, and a size must be checked before it is narrowed to this
     field. */
  uint32_t size;
} TessarkPluginMemoryBuffer;

/* Callbacks, through which no exception may pass */

/* Valid until the REST callback returns. */
typedef struct
{
  TessarkPluginHttpMethod method;
  /* The number of entries in `groups`. Check it before indexing. */
  uint32_t groupsCount;
  const char* const* groups; /* Those of the route's regular expression. */
  /* `getKeys` and `getValues` are parallel arrays of this length: entry i of one belongs to entry
     i of the other. */
  uint32_t getCount;
  const char* const* getKeys;
  const char* const* getValues; /* A value may be null. */
  const void* body;
  /* The body is counted, not ended by a null byte, so it must be read with this size. With 64-bit
     pointers this field lies at offset 48 and `headersCount` at 52, sharing eight bytes without
     padding. */
  uint32_t bodySize;
  uint32_t headersCount;
  const char* const* headersKeys;
  const char* const* headersValues;
} TessarkPluginHttpRequest;

typedef TessarkPluginErrorCode (*TessarkPluginRestCallback)(
    TessarkPluginRestOutput* output, const char* url, const TessarkPluginHttpRequest* request);

/* The image passes to the host. Success with a null image declines the instance. */
typedef TessarkPluginErrorCode (*TessarkPluginDecodeImageCallback)(TessarkPluginImage** target,
                                                                   const void* dicom, uint32_t size,
                                                                   uint32_t frameIndex);

/* The block that a successful call leaves in `transcoded` passes to the host. */
typedef TessarkPluginErrorCode (*TessarkPluginTranscoderCallback)(
    TessarkPluginMemoryBuffer* transcoded, const void* buffer, uint64_t size,
    const char* const* allowedSyntaxes, uint32_t countSyntaxes, uint8_t allowNewSopInstanceUid);

/* Receives the `job` pointer given to CreateJob, as the other job callbacks do. It returns
   nothing, so it has no way to report a failure. */
typedef void (*TessarkPluginJobFinalize)(void* job);
typedef float (*TessarkPluginJobGetProgress)(void* job);
/* The host gets a bare pointer with no word on how to release it. The text must therefore outlive
   the call, for example as a member of the job, and not be a local string. */
typedef const char* (*TessarkPluginJobGetContent)(void* job);
typedef const char* (*TessarkPluginJobGetSerialized)(void* job);
/* Has no error code to return, so an exception caught inside it has to be turned into the failure
   status. */
typedef TessarkPluginJobStepStatus (*TessarkPluginJobStep)(void* job);
typedef TessarkPluginErrorCode (*TessarkPluginJobStop)(void* job,
                                                       TessarkPluginJobStopReason reason);
typedef TessarkPluginErrorCode (*TessarkPluginJobReset)(void* job);

/* The host pushes the answer piece by piece into the plugin's `answer` object. The returned code
   is the only way to tell it that a header could not be taken. */
typedef TessarkPluginErrorCode (*TessarkPluginChunkedClientAnswerAddHeader)(void* answer,
                                                                            const char* key,
                                                                            const char* value);
/* A chunk comes with its size because it may contain null bytes. */
typedef TessarkPluginErrorCode (*TessarkPluginChunkedClientAnswerAddChunk)(void* answer,
                                                                           const void* data,
                                                                           uint32_t size);
/* The request is pulled by the host through four callbacks on one object. This one can only answer
   yes or no, so errors in producing data belong in TessarkPluginChunkedClientRequestNext, which
   returns a code. */
typedef uint8_t (*TessarkPluginChunkedClientRequestIsDone)(void* request);
typedef TessarkPluginErrorCode (*TessarkPluginChunkedClientRequestNext)(void* request);
/* Data and size are fetched by separate calls, so the current chunk must stay unchanged between
   them. */
typedef const void* (*TessarkPluginChunkedClientRequestGetChunkData)(void* request);
typedef uint32_t (*TessarkPluginChunkedClientRequestGetChunkSize)(void* request);

/* Only ever passed as null, so their parameters are left out. */
typedef void (*TessarkPluginDicomWebSetBinaryNode)(void);
/* Although null, the pointer takes up room in _TessarkPluginAccessDicomInstance2 and keeps
   `dicomWebPayload` at its offset. */
typedef void (*TessarkPluginDicomWebBinaryCallback2)(void);

/* Records: the plugin and its configuration */

typedef struct
{
  /* A text without a length ends at its null byte, here as in the other records. A
     std::string_view therefore has to be copied into a std::string first. */
  const char* plugin;
  _TessarkPluginProperty property;
  const char* value;
} _TessarkPluginSetPluginProperty;

/* GetConfiguration */
typedef struct
{
  char** result;
  const char* argument;
} _TessarkPluginRetrieveDynamicString;

/* AutodetectMimeType */
typedef struct
{
  const char** result;
  const char* argument;
} _TessarkPluginRetrieveStaticString;

/* Asks the host for a block of `size` bytes. A block that passes to the host, such as a transcoded
   file, has to come from the host's allocator, because the host is the one to release it. */
typedef struct
{
  TessarkPluginMemoryBuffer* target;
  uint32_t size;
} _TessarkPluginCreateMemoryBuffer;

/* ComputeMd5 */
typedef struct
{
  char** result; /* In hexadecimal. */
  const void* buffer;
  uint32_t size;
} _TessarkPluginComputeHash;

typedef struct
{
  const char* name;
  /* A float has 24 significant bits, so whole numbers are exact only up to 16777216. A larger
     counter is rounded. */
  float value;
  TessarkPluginMetricsType type;
} _TessarkPluginSetMetricsValue;

/* Records: files and DICOM buffers */

typedef struct
{
  /* Points to a buffer structure of the caller. The host writes the block's address and size into
     it, and the caller then owns the block. */
  TessarkPluginMemoryBuffer* target;
  const char* path;
} _TessarkPluginReadFile;

/* DicomBufferToJson */
typedef struct
{
  char** result;
  const char* instanceId; /* Null when the bytes are given. */
  const void* buffer;
  /* A 32-bit size, so a longer buffer has to be refused before the call, as narrowing would
     silently pass only the low 32 bits. */
  uint32_t size;
  TessarkPluginDicomToJsonFormat format;
  TessarkPluginDicomToJsonFlags flags;
  uint32_t maxStringLength;
} _TessarkPluginDicomToJson;

typedef struct
{
  TessarkPluginMemoryBuffer* target;
  const char* json;
  /* Lent through a pointer to const: the handle stays the caller's to free. */
  const TessarkPluginImage* pixelData; /* May be null. */
  TessarkPluginCreateDicomFlags flags;
} _TessarkPluginCreateDicom;

/* Laid out like _TessarkPluginReadFile, a buffer and a text, so only the service number tells an
   identifier from a path. */
typedef struct
{
  TessarkPluginMemoryBuffer* target;
  const char* instanceId;
} _TessarkPluginGetDicomForInstance;

/* Records: the host's REST API */

/* RestApiGet, RestApiGetAfterPlugins */
typedef struct
{
  /* Receives the body of the answer as a block, to be released even when the caller has no use for
     it. */
  TessarkPluginMemoryBuffer* target;
  const char* uri;
} _TessarkPluginRestApiGet;

/* RestApiPost, RestApiPut and their AfterPlugins forms */
typedef struct
{
  /* One record for both methods, since the service number already says which is meant. The body is
     counted by `bodySize` and needs no null byte at its end. */
  TessarkPluginMemoryBuffer* target;
  const char* uri;
  const void* body;
  uint32_t bodySize;
} _TessarkPluginRestApiPostPut;

typedef struct
{
  TessarkPluginMemoryBuffer* target;
  const char* uri;
  /* Counts both arrays, whose entries correspond by index. */
  uint32_t headersCount;
  const char* const* headersKeys;
  const char* const* headersValues;
  /* A truth value held in 32 bits, not in a byte like the flags of other records. Changing its
     type would change the layout. */
  int32_t afterPlugins;
} _TessarkPluginRestApiGet2;

/* Records: registering callbacks */

/* RegisterRestCallback, RegisterRestCallbackNoLock */
typedef struct
{
  /* The pattern's groups come back to the callback in `groups`, so adding a group shifts the
     indexes that the callback uses. */
  const char* pathRegularExpression;
  TessarkPluginRestCallback callback;
} _TessarkPluginRestCallback;

/* RegisterDecodeImageCallback */
typedef struct
{
  TessarkPluginDecodeImageCallback callback;
} _TessarkPluginDecodeImageCallback;

/* RegisterTranscoderCallback */
typedef struct
{
  TessarkPluginTranscoderCallback callback;
} _TessarkPluginTranscoderCallback;

/* Records: REST answers */

typedef struct
{
  /* The handle that the host passed to the REST callback, and not one that the plugin creates or
     frees. */
  TessarkPluginRestOutput* output;
  const void* answer;
  /* The answer may be binary, so its length is explicit, while `mimeType` is a text that ends at
     its null byte. */
  uint32_t answerSize;
  const char* mimeType;
} _TessarkPluginAnswerBuffer;

typedef struct
{
  TessarkPluginRestOutput* output;
  /* Sixteen bits followed by padding up to the record's alignment. Zero the record before filling
     it, so that no indeterminate bytes are handed over. */
  uint16_t status;
} _TessarkPluginSendHttpStatusCode;

/* SendMethodNotAllowed */
typedef struct
{
  TessarkPluginRestOutput* output;
  const char* argument; /* The allowed methods. */
} _TessarkPluginOutputPlusArgument;

typedef struct
{
  TessarkPluginRestOutput* output;
  const char* key;
  const char* value;
} _TessarkPluginSetHttpHeader;

/* Unlike _TessarkPluginSendHttpStatusCode this carries a body. Its first two fields match that
   record, so passing the shorter one for this service would make the host read past its end. */
typedef struct
{
  TessarkPluginRestOutput* output;
  uint16_t status;
  const void* body;
  uint32_t bodySize;
} _TessarkPluginSendHttpStatus;

typedef struct
{
  TessarkPluginRestOutput* output;
  TessarkPluginImageFormat imageFormat;
  TessarkPluginPixelFormat pixelFormat;
  uint32_t width;
  uint32_t height;
  /* The distance in bytes from one row to the next, which may exceed the row itself: 101 pixels of
     RGB24 need 303 bytes and could have a pitch of 304. Computing it from the width alone would
     skew padded images. */
  uint32_t pitch;
  const void* buffer;
  uint8_t quality; /* 0 for PNG. */
} _TessarkPluginCompressAndAnswerImage;

typedef struct
{
  TessarkPluginRestOutput* output;
  const char* details;
  /* A truth value in one byte, as this is a C interface without bool. */
  uint8_t log;
} _TessarkPluginSetHttpErrorDetails;

/* Records: HTTP clients, where absent credentials, certificates and bodies are null */

typedef struct
{
  TessarkPluginMemoryBuffer* target; /* Null when the answer is not wanted. */
  TessarkPluginHttpMethod method;
  const char* url;
  const char* username;
  const char* password;
  const void* body;
  /* Counts `body` alone. The credentials are texts that end at their null byte. */
  uint32_t bodySize;
} _TessarkPluginCallHttpClient;

typedef struct
{
  /* Body and headers arrive in two separate blocks, and after a success both are the caller's to
     release. */
  TessarkPluginMemoryBuffer* answerBody;
  TessarkPluginMemoryBuffer* answerHeaders; /* A JSON object of texts. */
  /* The host writes 16 bits through this pointer, so it must point to a uint16_t that lives
     through the call, not to an int. */
  uint16_t* httpStatus;
  TessarkPluginHttpMethod method;
  const char* url;
  uint32_t headersCount;
  const char* const* headersKeys;
  const char* const* headersValues;
  const void* body;
  uint32_t bodySize;
  const char* username;
  const char* password;
  /* Shares its type with the other counts, so the compiler cannot notice a swap with `bodySize`.
     Set the fields by name and not by position. */
  uint32_t timeout;
  const char* certificateFile;
  const char* certificateKeyFile;
  const char* certificateKeyPassword;
  uint8_t pkcs11;
} _TessarkPluginCallHttpClient2;

/* Both directions are streamed: the host pulls the request from the plugin and pushes the answer
   to it, all within one service call. Neither body needs to be in memory as a whole, and neither
   has a size field here. */
typedef struct
{
  /* Opaque to the host. Each callback has to cast it back to the very type whose address was
     stored here. */
  void* answer; /* Handed to the two answer callbacks. */
  TessarkPluginChunkedClientAnswerAddChunk answerAddChunk;
  TessarkPluginChunkedClientAnswerAddHeader answerAddHeader;
  /* A plain output next to the callbacks, so the status does not come through `answerAddHeader`. */
  uint16_t* httpStatus;
  TessarkPluginHttpMethod method;
  const char* url;
  uint32_t headersCount;
  const char* const* headersKeys;
  const char* const* headersValues;
  /* A separate object from `answer`, although one object could serve as both, since each callback
     receives only the pointer of its own direction. */
  void* request; /* Handed to the four request callbacks. */
  TessarkPluginChunkedClientRequestIsDone requestIsDone;
  TessarkPluginChunkedClientRequestGetChunkData requestChunkData;
  TessarkPluginChunkedClientRequestGetChunkSize requestChunkSize;
  TessarkPluginChunkedClientRequestNext requestNext;
  const char* username;
  const char* password;
  uint32_t timeout;
  const char* certificateFile;
  const char* certificateKeyFile;
  const char* certificateKeyPassword;
  uint8_t pkcs11;
} _TessarkPluginChunkedHttpClient;

/* Records: DICOM instances */

typedef struct
{
  /* Three kinds of result need three pointers, of which a service uses one. A text that comes back
     here is released with the context's Free, while one from `resultString` still belongs to the
     host and must not be. */
  char** resultStringToFree; /* GetInstanceJson, -SimplifiedJson, -TransferSyntaxUid */
  const char** resultString; /* GetInstanceRemoteAet */
  int64_t* resultInt64;      /* HasInstancePixelData */
  const char* key;
  const TessarkPluginDicomInstance* instance;
  TessarkPluginInstanceOrigin* resultOrigin;
} _TessarkPluginAccessDicomInstance;

/* CreateDicomInstance, TranscodeDicomInstance */
typedef struct
{
  /* Receives a new handle, which FreeDicomInstance has to release. */
  TessarkPluginDicomInstance** target;
  const void* buffer;
  uint32_t size;
  const char* transferSyntax; /* TranscodeDicomInstance */
} _TessarkPluginCreateDicomInstance;

typedef struct
{
  /* The handle itself, not a pointer to it, so the caller's variable still holds the old address
     afterwards and must not be used again. */
  TessarkPluginDicomInstance* dicom;
} _TessarkPluginFreeDicomInstance;

typedef struct
{
  /* Four possible results, one pointer each. A service writes through its own, so a result pointer
     set for another service stays untouched. */
  uint32_t* targetUint32;
  TessarkPluginMemoryBuffer* targetBuffer; /* GetInstanceRawFrame, SerializeDicomInstance */
  TessarkPluginImage** targetImage;        /* GetInstanceDecodedFrame */
  char** targetStringToFree;
  const TessarkPluginDicomInstance* instance;
  /* Matters only to the services that fetch a frame. The next three fields are for output as JSON
     and stay zero for those. */
  uint32_t frameIndex;
  TessarkPluginDicomToJsonFormat format;
  TessarkPluginDicomToJsonFlags flags;
  uint32_t maxStringLength;
  TessarkPluginDicomWebBinaryCallback2 dicomWebCallback;
  void* dicomWebPayload;
} _TessarkPluginAccessDicomInstance2;

/* Records: images */

typedef struct
{
  const TessarkPluginImage* image;
  /* One pointer serves three getters, so width, height and pitch take three calls with the same
     record and different service numbers. */
  uint32_t* resultUint32;                      /* GetImageWidth, GetImageHeight, GetImagePitch */
  TessarkPluginPixelFormat* resultPixelFormat; /* GetImagePixelFormat */
  /* Receives the address of the pixels inside the image. It must not be freed, and it is of no use
     once the image has been released. */
  void** resultBuffer;                         /* GetImageBuffer */
} _TessarkPluginGetImageInfo;

typedef struct
{
  TessarkPluginImage** target;
  const void* data;
  /* The length of the encoded bytes. The dimensions of the result are not known beforehand and are
     asked of the new image. */
  uint32_t size;
  TessarkPluginImageFormat format;
} _TessarkPluginUncompressImage;

typedef struct
{
  TessarkPluginImage* image;
} _TessarkPluginFreeImage;

typedef struct
{
  /* The same layout as _TessarkPluginCompressAndAnswerImage, with a buffer for the result where
     that record has the output handle. */
  TessarkPluginMemoryBuffer* target;
  TessarkPluginImageFormat imageFormat;
  TessarkPluginPixelFormat pixelFormat;
  uint32_t width;
  uint32_t height;
  uint32_t pitch;
  const void* buffer;
  uint8_t quality; /* 0 for PNG. */
} _TessarkPluginCompressImage;

/* CreateImage reads format to height, CreateImageAccessor format to buffer, and DecodeDicomImage
 * the last three. */
typedef struct
{
  TessarkPluginImage** target;
  TessarkPluginPixelFormat format;
  uint32_t width;
  uint32_t height;
  /* For an accessor, the rows that `buffer` points to are `pitch` bytes apart. The memory remains
     the caller's and has to outlive the image that looks into it. */
  uint32_t pitch;
  void* buffer;
  /* The encoded DICOM file for DecodeDicomImage. It is a field apart from `buffer` because those
     bytes are only read, which spares the caller a cast that drops const. */
  const void* constBuffer;
  uint32_t bufferSize;
  /* One call decodes one frame, so a whole image takes a loop over this index. */
  uint32_t frameIndex;
} _TessarkPluginCreateImage;

/* Records: worklists and find matchers */

typedef struct
{
  const TessarkPluginWorklistQuery* query;
  const void* dicom;
  uint32_t size;
  /* The host writes 32 bits here, so the target must be an int32_t and not a bool, whose
     neighbours in memory would be overwritten. */
  int32_t* isMatch;                  /* WorklistIsMatch */
  TessarkPluginMemoryBuffer* target; /* WorklistGetDicomQuery */
} _TessarkPluginWorklistQueryOperation;

typedef struct
{
  TessarkPluginFindMatcher** target;
  /* The query is a buffer with a size, so its bytes may include null bytes. */
  const void* query;
  uint32_t size;
} _TessarkPluginCreateFindMatcher;

typedef struct
{
  /* FreeFindMatcher needs the matcher that CreateFindMatcher delivered, and it may only run after
     the last comparison. */
  TessarkPluginFindMatcher* matcher;
} _TessarkPluginFreeFindMatcher;

typedef struct
{
  const TessarkPluginFindMatcher* matcher;
  const void* dicom;
  uint32_t size;
  /* The outcome of the comparison comes here, apart from the error code: a file that does not
     match is still a successful call. */
  int32_t* isMatch;
} _TessarkPluginFindMatcherIsMatch;

/* Records: peers */

typedef struct
{
  /* Receives one handle for the whole list. Peers have no handles of their own and are addressed
     by index. */
  TessarkPluginPeers** peers;
} _TessarkPluginGetPeers;

typedef struct
{
  TessarkPluginPeers* peers;
} _TessarkPluginFreePeers;

typedef struct
{
  /* The bound for `peerIndex` in the records below: valid indexes run from 0 to the count minus 1. */
  uint32_t* target;
  const TessarkPluginPeers* peers;
} _TessarkPluginGetPeersCount;

/* GetPeerName, GetPeerUrl, GetPeerUserProperty */
typedef struct
{
  /* Receives a text that the host keeps. Copy it if it is needed after FreePeers. */
  const char** target;
  const TessarkPluginPeers* peers;
  uint32_t peerIndex;
  const char* userProperty; /* GetPeerUserProperty */
} _TessarkPluginGetPeerProperty;

typedef struct
{
  TessarkPluginMemoryBuffer* answerBody;
  TessarkPluginMemoryBuffer* answerHeaders; /* Null when they are not wanted. */
  /* Delivered separately from the returned error code, which speaks for the service call itself. */
  uint16_t* httpStatus;
  const TessarkPluginPeers* peers;
  /* Refers to the list in `peers`, so an index is only meaningful together with the handle it was
     obtained from. */
  uint32_t peerIndex;
  TessarkPluginHttpMethod method;
  /* Selects a resource on the peer, while the peer itself comes from the handle and index. No
     credentials are passed here. */
  const char* uri;
  uint32_t additionalHeadersCount;
  const char* const* additionalHeadersKeys;
  const char* const* additionalHeadersValues;
  const void* body;
  uint32_t bodySize;
  uint32_t timeout;
} _TessarkPluginCallPeerApi;

/* Records: jobs */

typedef struct
{
  /* Receives the handle that SubmitJob or FreeJob takes next. It is not the plugin's own `job`
     object, although both stand for the same job. */
  TessarkPluginJob** target;
  /* The plugin's object. It must stay alive until `finalize` is called with it. */
  void* job; /* Handed to every callback. */
  TessarkPluginJobFinalize finalize;
  const char* type;
  TessarkPluginJobGetProgress getProgress;
  TessarkPluginJobGetContent getContent;
  TessarkPluginJobGetSerialized getSerialized;
  /* The callbacks of this record have different signatures but equal sizes, so a cast would hide a
     mix-up that the compiler otherwise reports. */
  TessarkPluginJobStep step;
  TessarkPluginJobStop stop;
  TessarkPluginJobReset reset;
} _TessarkPluginCreateJob;

typedef struct
{
  /* For a job that was created and not submitted. Submitting hands the handle back to the host,
     which must not be followed by a free. */
  TessarkPluginJob* job;
} _TessarkPluginFreeJob;

typedef struct
{
  /* Receives the job's identifier as a new text, which the caller releases with the context's
     Free. */
  char** resultId;
  TessarkPluginJob* job;
  /* Signed, so a priority below the neutral zero can be given. */
  int32_t priority;
} _TessarkPluginSubmitJob;
