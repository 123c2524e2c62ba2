#pragma once

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Tessark
{
// The value of one DICOM element. Texts keep their padding and their backslashes.
class DicomValue
{
public:
  enum Type : unsigned int
  {
    Type_Null,
    Type_String,
    Type_Binary,
    Type_SequenceAsJson
  };

  // A null value.
  DicomValue() = default;

  DicomValue(std::string content, bool isBinary);
  DicomValue(const char* data, std::size_t size, bool isBinary);

  // Raises BadParameterType unless the sequence is a JSON array.
  explicit DicomValue(const Json::Value& sequence);

  DicomValue& operator=(const DicomValue&) = delete;

  // Takes over the bytes without copying them, and leaves the caller's string empty.
  static std::unique_ptr<DicomValue> CreateFromSwap(std::string& content, bool isBinary);

  std::unique_ptr<DicomValue> Clone() const;

  bool IsNull() const { return type_ == Type_Null; }
  bool IsString() const { return type_ == Type_String; }
  bool IsBinary() const { return type_ == Type_Binary; }
  bool IsSequence() const { return type_ == Type_SequenceAsJson; }

  // These raise BadParameterType unless the value is a string or binary.
  const std::string& GetContent() const;
  void FormatDataUriScheme(std::string& target,
                           const std::string& mime = "application/octet-stream") const;

  // Raises BadParameterType unless the value is a sequence.
  const Json::Value& GetSequenceContent() const;

  // These write their result only when they answer true. Only a string parses as a number, and
  // only the "First" forms accept one that holds several values.
  bool CopyToString(std::string& result, bool allowBinary) const;
  bool ParseInteger32(int32_t& result) const;
  bool ParseInteger64(int64_t& result) const;
  bool ParseUnsignedInteger32(uint32_t& result) const;
  bool ParseUnsignedInteger64(uint64_t& result) const;
  bool ParseFloat(float& result) const;
  bool ParseDouble(double& result) const;
  bool ParseFirstFloat(float& result) const;
  bool ParseFirstUnsignedInteger(uint32_t& result) const;

  // The form is {"Type", "Content"}. A sequence has none, and raises NotImplemented either way.
  // A malformed source raises BadFileFormat and leaves the value as it was.
  void Serialize(Json::Value& target) const;
  void Unserialize(const Json::Value& source);

private:
  DicomValue(const DicomValue&) = default;

  Type type_ = Type_Null;
  std::string content_;
  Json::Value sequenceJson_;
};
}  // namespace Tessark
