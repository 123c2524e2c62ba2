/*
 * Holds an optional typed JSON value and writes it into an object. The type and the content change
 * together: SetContent sets both, ClearContent resets both, and the getters check for content
 * first.
 */
#include "Sources/ErrorPayload.h"

#include "Sources/NameTable.h"

#include <json/value.h>

namespace Tessark
{
namespace
{
constexpr Named<ErrorPayloadType> PAYLOAD_TYPES[] = {
    {ErrorPayloadType_Dimse, "Dimse"},
    {ErrorPayloadType_RetrieveJob, "RetrieveJob"},
};
}  // namespace

const char* EnumerationToString(ErrorPayloadType type)
{
  return NameOf(PAYLOAD_TYPES, type);
}

ErrorPayloadType StringToErrorPayloadType(const std::string& text)
{
  return ValueOf(PAYLOAD_TYPES, text);
}

ErrorPayload::ErrorPayload() = default;

ErrorPayload::ErrorPayload(const ErrorPayload& other)
{
  *this = other;
}

ErrorPayload& ErrorPayload::operator=(const ErrorPayload& other)
{
  if (other.HasContent())
  {
    SetContent(other.type_, *other.content_);
  }
  else
  {
    ClearContent();
  }
  return *this;
}

// Defined here because the header only forward-declares Json::Value, which must be complete to be
// deleted.
ErrorPayload::~ErrorPayload() = default;

void ErrorPayload::SetContent(ErrorPayloadType type, const Json::Value& content)
{
  if (type == ErrorPayloadType_None || content.isNull())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  // The copy is complete before the old value is released, so self-assignment works and a failed
  // copy changes nothing.
  content_ = std::make_unique<Json::Value>(content);
  type_ = type;
}

void ErrorPayload::ClearContent()
{
  type_ = ErrorPayloadType_None;
  content_.reset();
}

ErrorPayloadType ErrorPayload::GetType() const
{
  CheckHasContent();
  return type_;
}

const Json::Value& ErrorPayload::GetContent() const
{
  CheckHasContent();
  return *content_;
}

void ErrorPayload::Format(Json::Value& target) const
{
  // GetType() raises before the target is touched.
  const char* type = EnumerationToString(GetType());
  target["Type"] = type;
  target["Content"] = *content_;
}

void ErrorPayload::CheckHasContent() const
{
  if (!HasContent())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
}
}  // namespace Tessark
