/*
 * Names the HTTP statuses the program knows, each with its protocol number as value, and declares
 * the conversion to a reason phrase. An enumerator can thus be sent as a number directly, while
 * its text comes from a separate table that must be extended together with this list.
 */
#pragma once

#include <cstdint>

namespace Tessark
{
// The fixed underlying type lets any 32-bit number be cast to this type with a defined result,
// even one without an enumerator, such as 418. Code that receives a status this way cannot assume
// that it is listed below.
enum HttpStatus : int32_t
{
  // Negative, so it cannot be mistaken for a real status, which has three digits.
  HttpStatus_None = -1,
  HttpStatus_100_Continue = 100,
  HttpStatus_101_SwitchingProtocols = 101,
  HttpStatus_102_Processing = 102,
  HttpStatus_200_Ok = 200,
  HttpStatus_201_Created = 201,
  HttpStatus_202_Accepted = 202,
  HttpStatus_203_NonAuthoritativeInformation = 203,
  HttpStatus_204_NoContent = 204,
  HttpStatus_205_ResetContent = 205,
  HttpStatus_206_PartialContent = 206,
  HttpStatus_207_MultiStatus = 207,
  HttpStatus_208_AlreadyReported = 208,
  HttpStatus_226_IMUsed = 226,
  HttpStatus_300_MultipleChoices = 300,
  HttpStatus_301_MovedPermanently = 301,
  HttpStatus_302_Found = 302,
  HttpStatus_303_SeeOther = 303,
  HttpStatus_304_NotModified = 304,
  HttpStatus_305_UseProxy = 305,
  HttpStatus_307_TemporaryRedirect = 307,
  HttpStatus_400_BadRequest = 400,
  HttpStatus_401_Unauthorized = 401,
  HttpStatus_402_PaymentRequired = 402,
  HttpStatus_403_Forbidden = 403,
  HttpStatus_404_NotFound = 404,
  HttpStatus_405_MethodNotAllowed = 405,
  HttpStatus_406_NotAcceptable = 406,
  HttpStatus_407_ProxyAuthenticationRequired = 407,
  HttpStatus_408_RequestTimeout = 408,
  HttpStatus_409_Conflict = 409,
  HttpStatus_410_Gone = 410,
  HttpStatus_411_LengthRequired = 411,
  HttpStatus_412_PreconditionFailed = 412,
  HttpStatus_413_RequestEntityTooLarge = 413,
  HttpStatus_414_RequestUriTooLong = 414,
  HttpStatus_415_UnsupportedMediaType = 415,
  HttpStatus_416_RequestedRangeNotSatisfiable = 416,
  HttpStatus_417_ExpectationFailed = 417,
  HttpStatus_422_UnprocessableEntity = 422,
  HttpStatus_423_Locked = 423,
  HttpStatus_424_FailedDependency = 424,
  HttpStatus_426_UpgradeRequired = 426,
  HttpStatus_500_InternalServerError = 500,
  HttpStatus_501_NotImplemented = 501,
  HttpStatus_502_BadGateway = 502,
  HttpStatus_503_ServiceUnavailable = 503,
  HttpStatus_504_GatewayTimeout = 504,
  HttpStatus_505_HttpVersionNotSupported = 505,
  HttpStatus_506_VariantAlsoNegotiates = 506,
  HttpStatus_507_InsufficientStorage = 507,
  HttpStatus_509_BandwidthLimitExceeded = 509,
  HttpStatus_510_NotExtended = 510,
};

// The reason phrase as a static text. Raises ParameterOutOfRange for None and for a number without
// an enumerator.
const char* EnumerationToString(HttpStatus status);
}  // namespace Tessark
