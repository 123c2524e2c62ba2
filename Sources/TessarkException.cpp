#include "Sources/TessarkException.h"

#include "Sources/Logging.h"
#include "Sources/Logging/Internals.h"

namespace Tessark
{
TessarkException::TessarkException(ErrorCode errorCode) :
  errorCode_(errorCode), httpStatus_(ConvertErrorCodeToHttpStatus(errorCode))
{
}

TessarkException::TessarkException(ErrorCode errorCode, const std::string& details, bool log) :
  TessarkException(errorCode)
{
  details_ = details;
  logged_ = log;
  if (log)
  {
    LOG(ERROR) << What() << ": " << details;
  }
}

TessarkException& TessarkException::SetHttpStatus(HttpStatus status)
{
  httpStatus_ = status;
  return *this;
}

TessarkException& TessarkException::SetPayload(const ErrorPayload& payload)
{
  payload_ = payload;
  return *this;
}

TessarkException& TessarkException::SetPayload(ErrorPayloadType type, const Json::Value& content)
{
  payload_.SetContent(type, content);
  return *this;
}

TessarkException Internals::MakeInternalFailure(ErrorCode code, const char* name, const char* file,
                                                uint32_t line)
{
  return TessarkException(code, std::string(name) + " triggered from " +
                                    Logging::Internals::FormatSourcePosition(file, line));
}
}  // namespace Tessark
