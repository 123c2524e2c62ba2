#include "Sources/DicomFormat/DicomValue.h"

#include "Sources/NameTable.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <optional>
#include <string_view>
#include <utility>

namespace Tessark
{
namespace
{
constexpr char KEY_TYPE[] = "Type";
constexpr char KEY_CONTENT[] = "Content";

constexpr Named<DicomValue::Type> TYPES[] = {
    {DicomValue::Type_Null, "Null"},
    {DicomValue::Type_String, "String"},
    {DicomValue::Type_Binary, "Binary"},
    {DicomValue::Type_SequenceAsJson, "Sequence"},
};

// The toolbox's parsers may spoil their target when they fail.
template <typename Number>
bool ParseNumber(Number& result, const DicomValue& value, bool (*parse)(Number&, std::string_view))
{
  Number number;
  if (!value.IsString() || !parse(number, value.GetContent()))
  {
    return false;
  }
  result = number;
  return true;
}
}  // namespace

DicomValue::DicomValue(std::string content, bool isBinary) :
  type_(isBinary ? Type_Binary : Type_String), content_(std::move(content))
{
}

DicomValue::DicomValue(const char* data, std::size_t size, bool isBinary) :
  DicomValue(std::string(ViewBytes(data, size)), isBinary)
{
}

DicomValue::DicomValue(const Json::Value& sequence) :
  type_(Type_SequenceAsJson), sequenceJson_(sequence)
{
  if (!sequence.isArray())
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
}

std::unique_ptr<DicomValue> DicomValue::CreateFromSwap(std::string& content, bool isBinary)
{
  auto value = std::make_unique<DicomValue>(std::string(), isBinary);
  value->content_.swap(content);
  return value;
}

std::unique_ptr<DicomValue> DicomValue::Clone() const
{
  return std::unique_ptr<DicomValue>(new DicomValue(*this));
}

const std::string& DicomValue::GetContent() const
{
  if (!IsString() && !IsBinary())
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  return content_;
}

void DicomValue::FormatDataUriScheme(std::string& target, const std::string& mime) const
{
  Toolbox::EncodeDataUriScheme(target, mime, GetContent());
}

const Json::Value& DicomValue::GetSequenceContent() const
{
  if (!IsSequence())
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }
  return sequenceJson_;
}

bool DicomValue::CopyToString(std::string& result, bool allowBinary) const
{
  if (IsString() || (IsBinary() && allowBinary))
  {
    result = content_;
    return true;
  }
  return false;
}

bool DicomValue::ParseInteger32(int32_t& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseInteger32);
}

bool DicomValue::ParseInteger64(int64_t& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseInteger64);
}

bool DicomValue::ParseUnsignedInteger32(uint32_t& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseUnsignedInteger32);
}

bool DicomValue::ParseUnsignedInteger64(uint64_t& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseUnsignedInteger64);
}

bool DicomValue::ParseFloat(float& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseFloat);
}

bool DicomValue::ParseDouble(double& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseDouble);
}

bool DicomValue::ParseFirstFloat(float& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseFirstFloat);
}

bool DicomValue::ParseFirstUnsignedInteger(uint32_t& result) const
{
  return ParseNumber(result, *this, SerializationToolbox::ParseFirstUnsignedInteger32);
}

void DicomValue::Serialize(Json::Value& target) const
{
  if (IsSequence())
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_NotImplemented);
  }

  target = Json::objectValue;
  target[KEY_TYPE] = NameOf(TYPES, type_);
  if (IsString())
  {
    target[KEY_CONTENT] = content_;
  }
  else if (IsBinary())
  {
    std::string base64;
    Toolbox::EncodeBase64(base64, content_);
    target[KEY_CONTENT] = base64;
  }
}

void DicomValue::Unserialize(const Json::Value& source)
{
  const std::optional<Type> type =
      LookupValue(TYPES, SerializationToolbox::ReadString(source, KEY_TYPE));
  if (!type)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  std::string content;
  switch (*type)
  {
    case Type_Null:
      break;

    case Type_String:
      content = SerializationToolbox::ReadString(source, KEY_CONTENT);
      break;

    case Type_Binary:
      Toolbox::DecodeBase64(content, SerializationToolbox::ReadString(source, KEY_CONTENT));
      break;

    case Type_SequenceAsJson:
      throw TESSARK_INTERNAL_FAILURE(ErrorCode_NotImplemented);
  }

  type_ = *type;
  content_ = std::move(content);
  sequenceJson_ = Json::nullValue;
}
}  // namespace Tessark
