/*
 * Gives the reason phrase that goes with an HTTP status, such as "Not Found" for 404. The phrases
 * sit in one constant table of pairs, and the only function searches it by value. Nothing is built
 * or changed at run time, so threads can call it concurrently without a lock.
 */
#include "Sources/HttpStatus.h"

#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
// Has one row for each enumerator of HttpStatus except HttpStatus_None, which therefore has no
// phrase. A new enumerator needs a row here as well: the compiler does not notice a missing one,
// and the lookup would then fail at run time. The rows follow the order of the enumeration for
// easy comparison, and each pairs the enumerator itself with its text, so a phrase does not depend
// on its position.
constexpr Named<HttpStatus> REASON_PHRASES[] = {
    {HttpStatus_100_Continue, "Continue"},
    {HttpStatus_101_SwitchingProtocols, "Switching Protocols"},
    {HttpStatus_102_Processing, "Processing"},
    {HttpStatus_200_Ok, "OK"},
    {HttpStatus_201_Created, "Created"},
    {HttpStatus_202_Accepted, "Accepted"},
    {HttpStatus_203_NonAuthoritativeInformation, "Non-Authoritative Information"},
    {HttpStatus_204_NoContent, "No Content"},
    {HttpStatus_205_ResetContent, "Reset Content"},
    {HttpStatus_206_PartialContent, "Partial Content"},
    {HttpStatus_207_MultiStatus, "Multi-Status"},
    {HttpStatus_208_AlreadyReported, "Already Reported"},
    {HttpStatus_226_IMUsed, "IM Used"},
    {HttpStatus_300_MultipleChoices, "Multiple Choices"},
    {HttpStatus_301_MovedPermanently, "Moved Permanently"},
    {HttpStatus_302_Found, "Found"},
    {HttpStatus_303_SeeOther, "See Other"},
    {HttpStatus_304_NotModified, "Not Modified"},
    {HttpStatus_305_UseProxy, "Use Proxy"},
    {HttpStatus_307_TemporaryRedirect, "Temporary Redirect"},
    {HttpStatus_400_BadRequest, "Bad Request"},
    {HttpStatus_401_Unauthorized, "Unauthorized"},
    {HttpStatus_402_PaymentRequired, "Payment Required"},
    {HttpStatus_403_Forbidden, "Forbidden"},
    {HttpStatus_404_NotFound, "Not Found"},
    {HttpStatus_405_MethodNotAllowed, "Method Not Allowed"},
    {HttpStatus_406_NotAcceptable, "Not Acceptable"},
    {HttpStatus_407_ProxyAuthenticationRequired, "Proxy Authentication Required"},
    {HttpStatus_408_RequestTimeout, "Request Timeout"},
    {HttpStatus_409_Conflict, "Conflict"},
    {HttpStatus_410_Gone, "Gone"},
    {HttpStatus_411_LengthRequired, "Length Required"},
    {HttpStatus_412_PreconditionFailed, "Precondition Failed"},
    {HttpStatus_413_RequestEntityTooLarge, "Request Entity Too Large"},
    {HttpStatus_414_RequestUriTooLong, "Request-URI Too Long"},
    {HttpStatus_415_UnsupportedMediaType, "Unsupported Media Type"},
    {HttpStatus_416_RequestedRangeNotSatisfiable, "Requested Range Not Satisfiable"},
    {HttpStatus_417_ExpectationFailed, "Expectation Failed"},
    {HttpStatus_422_UnprocessableEntity, "Unprocessable Entity"},
    {HttpStatus_423_Locked, "Locked"},
    {HttpStatus_424_FailedDependency, "Failed Dependency"},
    {HttpStatus_426_UpgradeRequired, "Upgrade Required"},
    {HttpStatus_500_InternalServerError, "Internal Server Error"},
    {HttpStatus_501_NotImplemented, "Not Implemented"},
    {HttpStatus_502_BadGateway, "Bad Gateway"},
    {HttpStatus_503_ServiceUnavailable, "Service Unavailable"},
    {HttpStatus_504_GatewayTimeout, "Gateway Timeout"},
    {HttpStatus_505_HttpVersionNotSupported, "HTTP Version Not Supported"},
    {HttpStatus_506_VariantAlsoNegotiates, "Variant Also Negotiates"},
    {HttpStatus_507_InsufficientStorage, "Insufficient Storage"},
    {HttpStatus_509_BandwidthLimitExceeded, "Bandwidth Limit Exceeded"},
    {HttpStatus_510_NotExtended, "Not Extended"},
};
}  // namespace

// The numbers have gaps, such as 208 to 226, so the status is looked up by value and never used as
// an index. A number cast to the enumeration, such as 418, compiles but has no row to match.
const char* EnumerationToString(HttpStatus status)
{
  return NameOf(REASON_PHRASES, status);
}
}  // namespace Tessark
