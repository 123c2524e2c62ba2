/* Pins the binary interface of TessarkCPlugin.h on 64-bit Linux. The host is built elsewhere, so a
 * field that moves is found here or not at all. Being C, this file also proves that the header is.
 */

#include "Plugins/TessarkCPlugin.h"

#include <stddef.h>

/* Checks a whole structure or scalar type while compiling, so a mismatch stops the build and
   nothing is added to the program. `#type` turns the name into text, and the two adjacent strings
   join, giving for instance "Size of TessarkPluginContext" in the error. sizeof counts tail
   padding, so a new last field that fits inside that padding leaves the number unchanged and needs
   its own FIELD line. */
#define SIZE(type, bytes) _Static_assert(sizeof(type) == (bytes), "Size of " #type)
/* Finds a member that has moved even when the total size stays the same, as when two 8-byte
   members trade places. The offset comes before the name so that each block reads as a table in
   memory order, and the next offset bounds how wide a member can be. */
#define FIELD(type, offset, field)                                                                 \
  _Static_assert(offsetof(type, field) == (offset), "Offset of " #type "." #field)

/* C leaves the integer type behind an enum to the compiler, and an option such as -fshort-enums
   can shrink it. A width of 4 is therefore asserted up front, since the offsets further down rely
   on such values packing in fours. */
SIZE(TessarkPluginErrorCode, 4);
SIZE(TessarkPluginPixelFormat, 4);
SIZE(TessarkPluginHttpMethod, 4);
SIZE(TessarkPluginImageFormat, 4);
SIZE(_TessarkPluginProperty, 4);
SIZE(TessarkPluginDicomToJsonFormat, 4);
SIZE(TessarkPluginDicomToJsonFlags, 4);
SIZE(TessarkPluginCreateDicomFlags, 4);
SIZE(TessarkPluginInstanceOrigin, 4);
SIZE(TessarkPluginValueRepresentation, 4);
SIZE(TessarkPluginJobStepStatus, 4);
SIZE(TessarkPluginJobStopReason, 4);
SIZE(TessarkPluginMetricsType, 4);
SIZE(TessarkPluginDicomWebBinaryMode, 4);
SIZE(TessarkPluginStorageCommitmentFailureReason, 4);
SIZE(_TessarkPluginService, 4);

/* Four slots of 8 bytes give 4 * 8 = 32 with no gap. A member inserted ahead of InvokeService
   would push it past 24, and a host built with the old layout would then be read at the wrong
   place. */
SIZE(TessarkPluginContext, 32);
FIELD(TessarkPluginContext, 0, pluginsManager);
FIELD(TessarkPluginContext, 8, tessarkVersion);
FIELD(TessarkPluginContext, 16, Free);
FIELD(TessarkPluginContext, 24, InvokeService);

/* With data ending at 8 and the total at 16, size has an 8-byte slot that includes any tail
   padding. An array of these therefore advances by 16 bytes per element. */
SIZE(TessarkPluginMemoryBuffer, 16);
FIELD(TessarkPluginMemoryBuffer, 0, data);
FIELD(TessarkPluginMemoryBuffer, 8, size);

SIZE(TessarkPluginHttpRequest, 72);
FIELD(TessarkPluginHttpRequest, 0, method);
/* method and groupsCount share the first 8 bytes, so groups lands on 8 without padding. Widening
   either one would shift all the members from groups on. */
FIELD(TessarkPluginHttpRequest, 4, groupsCount);
FIELD(TessarkPluginHttpRequest, 8, groups);
FIELD(TessarkPluginHttpRequest, 16, getCount);
FIELD(TessarkPluginHttpRequest, 24, getKeys);
FIELD(TessarkPluginHttpRequest, 32, getValues);
FIELD(TessarkPluginHttpRequest, 40, body);
/* bodySize and headersCount pair up in the same way: 48 + 4 = 52 and 52 + 4 = 56, which is already
   a multiple of 8 for headersKeys. */
FIELD(TessarkPluginHttpRequest, 48, bodySize);
FIELD(TessarkPluginHttpRequest, 52, headersCount);
FIELD(TessarkPluginHttpRequest, 56, headersKeys);
FIELD(TessarkPluginHttpRequest, 64, headersValues);

SIZE(_TessarkPluginSetPluginProperty, 24);
FIELD(_TessarkPluginSetPluginProperty, 0, plugin);
FIELD(_TessarkPluginSetPluginProperty, 8, property);
FIELD(_TessarkPluginSetPluginProperty, 16, value);

SIZE(_TessarkPluginRetrieveDynamicString, 16);
FIELD(_TessarkPluginRetrieveDynamicString, 0, result);
FIELD(_TessarkPluginRetrieveDynamicString, 8, argument);

/* Has the same numbers as the dynamic string structure above, yet it is a separate type, so it is
   pinned separately and a change to one of them can't hide behind the other. */
SIZE(_TessarkPluginRetrieveStaticString, 16);
FIELD(_TessarkPluginRetrieveStaticString, 0, result);
FIELD(_TessarkPluginRetrieveStaticString, 8, argument);

SIZE(_TessarkPluginCreateMemoryBuffer, 16);
FIELD(_TessarkPluginCreateMemoryBuffer, 0, target);
FIELD(_TessarkPluginCreateMemoryBuffer, 8, size);

SIZE(_TessarkPluginComputeHash, 24);
FIELD(_TessarkPluginComputeHash, 0, result);
FIELD(_TessarkPluginComputeHash, 8, buffer);
FIELD(_TessarkPluginComputeHash, 16, size);

SIZE(_TessarkPluginSetMetricsValue, 16);
FIELD(_TessarkPluginSetMetricsValue, 0, name);
/* type follows at 12, so value can take no more than 4 bytes. Making it an 8-byte number would
   move type to 16 and grow the structure from 16 to 24. */
FIELD(_TessarkPluginSetMetricsValue, 8, value);
FIELD(_TessarkPluginSetMetricsValue, 12, type);

SIZE(_TessarkPluginReadFile, 16);
FIELD(_TessarkPluginReadFile, 0, target);
FIELD(_TessarkPluginReadFile, 8, path);

SIZE(_TessarkPluginDicomToJson, 40);
FIELD(_TessarkPluginDicomToJson, 0, result);
FIELD(_TessarkPluginDicomToJson, 8, instanceId);
FIELD(_TessarkPluginDicomToJson, 16, buffer);
/* Four members packed in fours fill 24 to 40 exactly, leaving no tail padding. One more 4-byte
   member at the end would raise the total from 40 to 48, because the size is rounded up to a
   multiple of 8. */
FIELD(_TessarkPluginDicomToJson, 24, size);
FIELD(_TessarkPluginDicomToJson, 28, format);
FIELD(_TessarkPluginDicomToJson, 32, flags);
FIELD(_TessarkPluginDicomToJson, 36, maxStringLength);

SIZE(_TessarkPluginCreateDicom, 32);
FIELD(_TessarkPluginCreateDicom, 0, target);
FIELD(_TessarkPluginCreateDicom, 8, json);
FIELD(_TessarkPluginCreateDicom, 16, pixelData);
FIELD(_TessarkPluginCreateDicom, 24, flags);

SIZE(_TessarkPluginGetDicomForInstance, 16);
FIELD(_TessarkPluginGetDicomForInstance, 0, target);
FIELD(_TessarkPluginGetDicomForInstance, 8, instanceId);

SIZE(_TessarkPluginRestApiGet, 16);
FIELD(_TessarkPluginRestApiGet, 0, target);
FIELD(_TessarkPluginRestApiGet, 8, uri);

SIZE(_TessarkPluginRestApiPostPut, 32);
FIELD(_TessarkPluginRestApiPostPut, 0, target);
FIELD(_TessarkPluginRestApiPostPut, 8, uri);
FIELD(_TessarkPluginRestApiPostPut, 16, body);
FIELD(_TessarkPluginRestApiPostPut, 24, bodySize);

SIZE(_TessarkPluginRestApiGet2, 48);
FIELD(_TessarkPluginRestApiGet2, 0, target);
FIELD(_TessarkPluginRestApiGet2, 8, uri);
/* headersKeys begins at 24 rather than 20, as an 8-byte pointer must start on a multiple of 8. A
   4-byte count here leaves bytes 20 to 23 as padding. */
FIELD(_TessarkPluginRestApiGet2, 16, headersCount);
FIELD(_TessarkPluginRestApiGet2, 24, headersKeys);
FIELD(_TessarkPluginRestApiGet2, 32, headersValues);
FIELD(_TessarkPluginRestApiGet2, 40, afterPlugins);

SIZE(_TessarkPluginRestCallback, 16);
FIELD(_TessarkPluginRestCallback, 0, pathRegularExpression);
FIELD(_TessarkPluginRestCallback, 8, callback);

/* A single 8-byte member, so size and offset together show that nothing stands before or after the
   callback. */
SIZE(_TessarkPluginDecodeImageCallback, 8);
FIELD(_TessarkPluginDecodeImageCallback, 0, callback);

SIZE(_TessarkPluginTranscoderCallback, 8);
FIELD(_TessarkPluginTranscoderCallback, 0, callback);

SIZE(_TessarkPluginAnswerBuffer, 32);
FIELD(_TessarkPluginAnswerBuffer, 0, output);
FIELD(_TessarkPluginAnswerBuffer, 8, answer);
FIELD(_TessarkPluginAnswerBuffer, 16, answerSize);
FIELD(_TessarkPluginAnswerBuffer, 24, mimeType);

SIZE(_TessarkPluginSendHttpStatusCode, 16);
FIELD(_TessarkPluginSendHttpStatusCode, 0, output);
FIELD(_TessarkPluginSendHttpStatusCode, 8, status);

SIZE(_TessarkPluginOutputPlusArgument, 16);
FIELD(_TessarkPluginOutputPlusArgument, 0, output);
FIELD(_TessarkPluginOutputPlusArgument, 8, argument);

SIZE(_TessarkPluginSetHttpHeader, 24);
FIELD(_TessarkPluginSetHttpHeader, 0, output);
FIELD(_TessarkPluginSetHttpHeader, 8, key);
FIELD(_TessarkPluginSetHttpHeader, 16, value);

SIZE(_TessarkPluginSendHttpStatus, 32);
FIELD(_TessarkPluginSendHttpStatus, 0, output);
FIELD(_TessarkPluginSendHttpStatus, 8, status);
FIELD(_TessarkPluginSendHttpStatus, 16, body);
FIELD(_TessarkPluginSendHttpStatus, 24, bodySize);

/* Five members sit at steps of 4 from 8 to 24. If pitch is 4 bytes wide it ends at 28, and the
   compiler skips to 32 to align buffer. The 8 bytes from 40 to the end hold quality and its tail
   padding. */
SIZE(_TessarkPluginCompressAndAnswerImage, 48);
FIELD(_TessarkPluginCompressAndAnswerImage, 0, output);
FIELD(_TessarkPluginCompressAndAnswerImage, 8, imageFormat);
FIELD(_TessarkPluginCompressAndAnswerImage, 12, pixelFormat);
FIELD(_TessarkPluginCompressAndAnswerImage, 16, width);
FIELD(_TessarkPluginCompressAndAnswerImage, 20, height);
FIELD(_TessarkPluginCompressAndAnswerImage, 24, pitch);
FIELD(_TessarkPluginCompressAndAnswerImage, 32, buffer);
FIELD(_TessarkPluginCompressAndAnswerImage, 40, quality);

SIZE(_TessarkPluginSetHttpErrorDetails, 24);
FIELD(_TessarkPluginSetHttpErrorDetails, 0, output);
FIELD(_TessarkPluginSetHttpErrorDetails, 8, details);
FIELD(_TessarkPluginSetHttpErrorDetails, 16, log);

SIZE(_TessarkPluginCallHttpClient, 56);
FIELD(_TessarkPluginCallHttpClient, 0, target);
FIELD(_TessarkPluginCallHttpClient, 8, method);
FIELD(_TessarkPluginCallHttpClient, 16, url);
FIELD(_TessarkPluginCallHttpClient, 24, username);
FIELD(_TessarkPluginCallHttpClient, 32, password);
FIELD(_TessarkPluginCallHttpClient, 40, body);
FIELD(_TessarkPluginCallHttpClient, 48, bodySize);

/* Not an extension of the previous structure: method is at 24 here and at 8 there, and username
   and password come after the body. A pointer to one can't be passed where the other is expected,
   so each has its own full table. */
SIZE(_TessarkPluginCallHttpClient2, 136);
FIELD(_TessarkPluginCallHttpClient2, 0, answerBody);
FIELD(_TessarkPluginCallHttpClient2, 8, answerHeaders);
FIELD(_TessarkPluginCallHttpClient2, 16, httpStatus);
FIELD(_TessarkPluginCallHttpClient2, 24, method);
FIELD(_TessarkPluginCallHttpClient2, 32, url);
FIELD(_TessarkPluginCallHttpClient2, 40, headersCount);
FIELD(_TessarkPluginCallHttpClient2, 48, headersKeys);
FIELD(_TessarkPluginCallHttpClient2, 56, headersValues);
FIELD(_TessarkPluginCallHttpClient2, 64, body);
FIELD(_TessarkPluginCallHttpClient2, 72, bodySize);
FIELD(_TessarkPluginCallHttpClient2, 80, username);
FIELD(_TessarkPluginCallHttpClient2, 88, password);
FIELD(_TessarkPluginCallHttpClient2, 96, timeout);
FIELD(_TessarkPluginCallHttpClient2, 104, certificateFile);
FIELD(_TessarkPluginCallHttpClient2, 112, certificateKeyFile);
FIELD(_TessarkPluginCallHttpClient2, 120, certificateKeyPassword);
FIELD(_TessarkPluginCallHttpClient2, 128, pkcs11);

/* Each member starts on a multiple of 8, so the last one at 160 gives 160 + 8 = 168. Narrow
   members such as a 4-byte count still use up a whole slot, because the member after them is
   aligned to 8. */
SIZE(_TessarkPluginChunkedHttpClient, 168);
FIELD(_TessarkPluginChunkedHttpClient, 0, answer);
FIELD(_TessarkPluginChunkedHttpClient, 8, answerAddChunk);
FIELD(_TessarkPluginChunkedHttpClient, 16, answerAddHeader);
FIELD(_TessarkPluginChunkedHttpClient, 24, httpStatus);
FIELD(_TessarkPluginChunkedHttpClient, 32, method);
FIELD(_TessarkPluginChunkedHttpClient, 40, url);
FIELD(_TessarkPluginChunkedHttpClient, 48, headersCount);
FIELD(_TessarkPluginChunkedHttpClient, 56, headersKeys);
FIELD(_TessarkPluginChunkedHttpClient, 64, headersValues);
FIELD(_TessarkPluginChunkedHttpClient, 72, request);
FIELD(_TessarkPluginChunkedHttpClient, 80, requestIsDone);
FIELD(_TessarkPluginChunkedHttpClient, 88, requestChunkData);
FIELD(_TessarkPluginChunkedHttpClient, 96, requestChunkSize);
FIELD(_TessarkPluginChunkedHttpClient, 104, requestNext);
FIELD(_TessarkPluginChunkedHttpClient, 112, username);
FIELD(_TessarkPluginChunkedHttpClient, 120, password);
FIELD(_TessarkPluginChunkedHttpClient, 128, timeout);
FIELD(_TessarkPluginChunkedHttpClient, 136, certificateFile);
FIELD(_TessarkPluginChunkedHttpClient, 144, certificateKeyFile);
FIELD(_TessarkPluginChunkedHttpClient, 152, certificateKeyPassword);
FIELD(_TessarkPluginChunkedHttpClient, 160, pkcs11);

SIZE(_TessarkPluginAccessDicomInstance, 48);
FIELD(_TessarkPluginAccessDicomInstance, 0, resultStringToFree);
FIELD(_TessarkPluginAccessDicomInstance, 8, resultString);
FIELD(_TessarkPluginAccessDicomInstance, 16, resultInt64);
FIELD(_TessarkPluginAccessDicomInstance, 24, key);
FIELD(_TessarkPluginAccessDicomInstance, 32, instance);
FIELD(_TessarkPluginAccessDicomInstance, 40, resultOrigin);

SIZE(_TessarkPluginCreateDicomInstance, 32);
FIELD(_TessarkPluginCreateDicomInstance, 0, target);
FIELD(_TessarkPluginCreateDicomInstance, 8, buffer);
FIELD(_TessarkPluginCreateDicomInstance, 16, size);
FIELD(_TessarkPluginCreateDicomInstance, 24, transferSyntax);

SIZE(_TessarkPluginFreeDicomInstance, 8);
FIELD(_TessarkPluginFreeDicomInstance, 0, dicom);

/* Differs from the first access structure in both size and order: instance is at 32 in each, but
   what precedes and follows it is not the same. */
SIZE(_TessarkPluginAccessDicomInstance2, 72);
FIELD(_TessarkPluginAccessDicomInstance2, 0, targetUint32);
FIELD(_TessarkPluginAccessDicomInstance2, 8, targetBuffer);
FIELD(_TessarkPluginAccessDicomInstance2, 16, targetImage);
FIELD(_TessarkPluginAccessDicomInstance2, 24, targetStringToFree);
FIELD(_TessarkPluginAccessDicomInstance2, 32, instance);
/* frameIndex, format, flags and maxStringLength fill 40 to 56 in steps of 4. Being an even number
   of 4-byte members, they bring dicomWebCallback to 56 without padding. */
FIELD(_TessarkPluginAccessDicomInstance2, 40, frameIndex);
FIELD(_TessarkPluginAccessDicomInstance2, 44, format);
FIELD(_TessarkPluginAccessDicomInstance2, 48, flags);
FIELD(_TessarkPluginAccessDicomInstance2, 52, maxStringLength);
FIELD(_TessarkPluginAccessDicomInstance2, 56, dicomWebCallback);
FIELD(_TessarkPluginAccessDicomInstance2, 64, dicomWebPayload);

SIZE(_TessarkPluginGetImageInfo, 32);
FIELD(_TessarkPluginGetImageInfo, 0, image);
FIELD(_TessarkPluginGetImageInfo, 8, resultUint32);
FIELD(_TessarkPluginGetImageInfo, 16, resultPixelFormat);
FIELD(_TessarkPluginGetImageInfo, 24, resultBuffer);

SIZE(_TessarkPluginUncompressImage, 24);
FIELD(_TessarkPluginUncompressImage, 0, target);
FIELD(_TessarkPluginUncompressImage, 8, data);
FIELD(_TessarkPluginUncompressImage, 16, size);
FIELD(_TessarkPluginUncompressImage, 20, format);

SIZE(_TessarkPluginFreeImage, 8);
FIELD(_TessarkPluginFreeImage, 0, image);

/* Matches the compress-and-answer layout number for number, with target in the place of output at
   0. */
SIZE(_TessarkPluginCompressImage, 48);
FIELD(_TessarkPluginCompressImage, 0, target);
FIELD(_TessarkPluginCompressImage, 8, imageFormat);
FIELD(_TessarkPluginCompressImage, 12, pixelFormat);
FIELD(_TessarkPluginCompressImage, 16, width);
FIELD(_TessarkPluginCompressImage, 20, height);
FIELD(_TessarkPluginCompressImage, 24, pitch);
FIELD(_TessarkPluginCompressImage, 32, buffer);
FIELD(_TessarkPluginCompressImage, 40, quality);

SIZE(_TessarkPluginCreateImage, 48);
FIELD(_TessarkPluginCreateImage, 0, target);
/* Four packed members run from 8 to 24, so buffer follows directly at 24. The compress structure
   has five before its buffer, which is why its buffer is at 32 instead. */
FIELD(_TessarkPluginCreateImage, 8, format);
FIELD(_TessarkPluginCreateImage, 12, width);
FIELD(_TessarkPluginCreateImage, 16, height);
FIELD(_TessarkPluginCreateImage, 20, pitch);
FIELD(_TessarkPluginCreateImage, 24, buffer);
FIELD(_TessarkPluginCreateImage, 32, constBuffer);
/* bufferSize and frameIndex share the last 8 bytes: 40 + 4 = 44 and 44 + 4 = 48, the full size. */
FIELD(_TessarkPluginCreateImage, 40, bufferSize);
FIELD(_TessarkPluginCreateImage, 44, frameIndex);

SIZE(_TessarkPluginWorklistQueryOperation, 40);
FIELD(_TessarkPluginWorklistQueryOperation, 0, query);
FIELD(_TessarkPluginWorklistQueryOperation, 8, dicom);
FIELD(_TessarkPluginWorklistQueryOperation, 16, size);
FIELD(_TessarkPluginWorklistQueryOperation, 24, isMatch);
FIELD(_TessarkPluginWorklistQueryOperation, 32, target);

SIZE(_TessarkPluginCreateFindMatcher, 24);
FIELD(_TessarkPluginCreateFindMatcher, 0, target);
FIELD(_TessarkPluginCreateFindMatcher, 8, query);
FIELD(_TessarkPluginCreateFindMatcher, 16, size);

SIZE(_TessarkPluginFreeFindMatcher, 8);
FIELD(_TessarkPluginFreeFindMatcher, 0, matcher);

SIZE(_TessarkPluginFindMatcherIsMatch, 32);
FIELD(_TessarkPluginFindMatcherIsMatch, 0, matcher);
FIELD(_TessarkPluginFindMatcherIsMatch, 8, dicom);
FIELD(_TessarkPluginFindMatcherIsMatch, 16, size);
FIELD(_TessarkPluginFindMatcherIsMatch, 24, isMatch);

/* The get and free structures both hold peers at 0 in 8 bytes. Equal layout doesn't show equal
   types, since neither macro looks at what a member's type is. */
SIZE(_TessarkPluginGetPeers, 8);
FIELD(_TessarkPluginGetPeers, 0, peers);

SIZE(_TessarkPluginFreePeers, 8);
FIELD(_TessarkPluginFreePeers, 0, peers);

SIZE(_TessarkPluginGetPeersCount, 16);
FIELD(_TessarkPluginGetPeersCount, 0, target);
FIELD(_TessarkPluginGetPeersCount, 8, peers);

SIZE(_TessarkPluginGetPeerProperty, 32);
FIELD(_TessarkPluginGetPeerProperty, 0, target);
FIELD(_TessarkPluginGetPeerProperty, 8, peers);
FIELD(_TessarkPluginGetPeerProperty, 16, peerIndex);
FIELD(_TessarkPluginGetPeerProperty, 24, userProperty);

SIZE(_TessarkPluginCallPeerApi, 88);
FIELD(_TessarkPluginCallPeerApi, 0, answerBody);
FIELD(_TessarkPluginCallPeerApi, 8, answerHeaders);
FIELD(_TessarkPluginCallPeerApi, 16, httpStatus);
FIELD(_TessarkPluginCallPeerApi, 24, peers);
/* peerIndex and method share the slot from 32 to 40, whereas additionalHeadersCount at 48 has a
   slot to itself because the member after it starts at 56. */
FIELD(_TessarkPluginCallPeerApi, 32, peerIndex);
FIELD(_TessarkPluginCallPeerApi, 36, method);
FIELD(_TessarkPluginCallPeerApi, 40, uri);
FIELD(_TessarkPluginCallPeerApi, 48, additionalHeadersCount);
FIELD(_TessarkPluginCallPeerApi, 56, additionalHeadersKeys);
FIELD(_TessarkPluginCallPeerApi, 64, additionalHeadersValues);
FIELD(_TessarkPluginCallPeerApi, 72, body);
/* bodySize and timeout close the structure as a pair, 84 + 4 = 88, so there is no tail padding in
   which a later member could go unnoticed by the size check. */
FIELD(_TessarkPluginCallPeerApi, 80, bodySize);
FIELD(_TessarkPluginCallPeerApi, 84, timeout);

/* Ten slots of 8 bytes make 80. Swapping two of the members from getProgress to reset would keep
   that total, so it is the offsets by name that hold their order. */
SIZE(_TessarkPluginCreateJob, 80);
FIELD(_TessarkPluginCreateJob, 0, target);
FIELD(_TessarkPluginCreateJob, 8, job);
FIELD(_TessarkPluginCreateJob, 16, finalize);
FIELD(_TessarkPluginCreateJob, 24, type);
FIELD(_TessarkPluginCreateJob, 32, getProgress);
FIELD(_TessarkPluginCreateJob, 40, getContent);
FIELD(_TessarkPluginCreateJob, 48, getSerialized);
FIELD(_TessarkPluginCreateJob, 56, step);
FIELD(_TessarkPluginCreateJob, 64, stop);
FIELD(_TessarkPluginCreateJob, 72, reset);

SIZE(_TessarkPluginFreeJob, 8);
FIELD(_TessarkPluginFreeJob, 0, job);

/* priority starts at 16 and the size is rounded up to 24, a multiple of 8, even if priority itself
   needs just 4 bytes. */
SIZE(_TessarkPluginSubmitJob, 24);
FIELD(_TessarkPluginSubmitJob, 0, resultId);
FIELD(_TessarkPluginSubmitJob, 8, job);
FIELD(_TessarkPluginSubmitJob, 16, priority);
