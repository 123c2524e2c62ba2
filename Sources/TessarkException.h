#pragma once

#include "Sources/ErrorCode.h"
#include "Sources/ErrorPayload.h"
#include "Sources/HttpStatus.h"

#include <cstdint>
#include <optional>
#include <string>

// The logged exception for a state that a function's own logic excludes (ErrorCode_InternalError)
// or for a case that it leaves unhandled (ErrorCode_NotImplemented). Its details name the place.
//
//   throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
#define TESSARK_INTERNAL_FAILURE(code)                                                             \
  ::Tessark::Internals::MakeInternalFailure(::Tessark::code, #code, __FILE__, __LINE__)

namespace Tessark
{
// Every failure of the framework. Not a std::exception, so it needs a catch clause of its own.
class TessarkException
{
public:
  explicit TessarkException(ErrorCode errorCode);

  // With "log", writes the code's description and the details as one ERROR record.
  TessarkException(ErrorCode errorCode, const std::string& details, bool log = true);

  TessarkException(const TessarkException&) = default;
  TessarkException& operator=(const TessarkException&) = delete;

  ErrorCode GetErrorCode() const { return errorCode_; }

  // Derived from the error code, unless SetHttpStatus() has replaced it.
  HttpStatus GetHttpStatus() const { return httpStatus_; }

  // The code's description as a static text, without the details.
  const char* What() const { return EnumerationToString(errorCode_); }

  // An empty text counts as details.
  bool HasDetails() const { return details_.has_value(); }

  // Never null; valid as long as the exception.
  const char* GetDetails() const { return details_ ? details_->c_str() : ""; }

  bool HasBeenLogged() const { return logged_; }
  const ErrorPayload& GetPayload() const { return payload_; }

  TessarkException& SetHttpStatus(HttpStatus status);
  TessarkException& SetPayload(const ErrorPayload& payload);

  // Fails as ErrorPayload::SetContent() does.
  TessarkException& SetPayload(ErrorPayloadType type, const Json::Value& content);

private:
  ErrorCode errorCode_;
  HttpStatus httpStatus_;
  bool logged_ = false;
  std::optional<std::string> details_;
  ErrorPayload payload_;
};

namespace Internals
{
TessarkException MakeInternalFailure(ErrorCode code, const char* name, const char* file,
                                     uint32_t line);
}
}  // namespace Tessark
