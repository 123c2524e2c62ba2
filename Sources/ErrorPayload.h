#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Tessark
{
enum ErrorPayloadType : int32_t
{
  ErrorPayloadType_None = 1,
  ErrorPayloadType_Dimse = 2,
  ErrorPayloadType_RetrieveJob = 3,
};

// Both raise ParameterOutOfRange for anything but "Dimse" and "RetrieveJob".
const char* EnumerationToString(ErrorPayloadType type);
ErrorPayloadType StringToErrorPayloadType(const std::string& text);

// The optional, machine-readable side of an exception. Copies are deep.
class ErrorPayload
{
public:
  ErrorPayload();
  ErrorPayload(const ErrorPayload& other);
  ErrorPayload& operator=(const ErrorPayload& other);
  ~ErrorPayload();

  // Raises ParameterOutOfRange, and changes nothing, for the type None or a JSON null.
  void SetContent(ErrorPayloadType type, const Json::Value& content);
  void ClearContent();
  bool HasContent() const { return content_ != nullptr; }

  // Both raise BadSequenceOfCalls when there is no content.
  ErrorPayloadType GetType() const;
  const Json::Value& GetContent() const;

  // Sets the members "Type" and "Content" of an object and keeps its other members. Raises
  // BadSequenceOfCalls when there is no content.
  void Format(Json::Value& target) const;

private:
  void CheckHasContent() const;

  ErrorPayloadType type_ = ErrorPayloadType_None;
  std::unique_ptr<Json::Value> content_;
};
}  // namespace Tessark
