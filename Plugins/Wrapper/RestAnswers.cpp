/*
 * Turns answers to REST requests into records for the host. JSON becomes text and then takes the
 * same path as any other body, while errors go out as a bare status or as a status with a typed
 * body.
 */
#include "Plugins/Wrapper/RestAnswers.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"

namespace TessarkPlugins
{
void CheckAnswerSizeIsLessThan4GB(const std::string& answer)
{
  // Called for its range check alone; the narrowed size is dropped.
  NarrowSize(answer.size(), SizeOf::Answer);
}

void AnswerJson(const Json::Value& value, TessarkPluginRestOutput* output)
{
  std::string text;
  WriteStyledJson(text, value);
  AnswerString(text, "application/json", output);
}

void AnswerString(const std::string& answer, const char* mimeType, TessarkPluginRestOutput* output)
{
  const _TessarkPluginAnswerBuffer record{output, answer.data(),
                                          NarrowSize(answer.size(), SizeOf::Answer), mimeType};
  InvokeService(_TessarkPluginService_AnswerBuffer, &record);
}

void AnswerHttpError(uint16_t httpError, TessarkPluginRestOutput* output)
{
  const _TessarkPluginSendHttpStatusCode record{output, httpError};
  InvokeService(_TessarkPluginService_SendHttpStatusCode, &record);
}

void AnswerHttpError(uint16_t httpError, TessarkPluginRestOutput* output, const std::string& answer,
                     const char* mimeType)
{
  const _TessarkPluginSetHttpHeader header{output, "content-type", mimeType};
  // Both records are built before the first call, so a body that is too large raises before the
  // header has been set.
  const _TessarkPluginSendHttpStatus status{output, httpError, answer.data(),
                                            NarrowSize(answer.size(), SizeOf::Answer)};
  // The content type has to be set before the call that sends the status and the body.
  InvokeService(_TessarkPluginService_SetHttpHeader, &header);
  InvokeService(_TessarkPluginService_SendHttpStatus, &status);
}

void AnswerMethodNotAllowed(TessarkPluginRestOutput* output, const char* allowedMethods)
{
  const _TessarkPluginOutputPlusArgument record{output, allowedMethods};
  InvokeService(_TessarkPluginService_SendMethodNotAllowed, &record);
}
}  // namespace TessarkPlugins
