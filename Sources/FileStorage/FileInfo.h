#pragma once

#include "Sources/Enumerations.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessark
{
// Describes an attachment. "Uncompressed" is its content, "compressed" the bytes that are stored.
// A default-constructed descriptor is invalid: all but IsValid then raise BadSequenceOfCalls.
class FileInfo
{
public:
  FileInfo() = default;

  // An attachment that is stored as it is.
  FileInfo(const std::string& uuid, FileContentType contentType, uint64_t size,
           const std::string& md5);

  FileInfo(const std::string& uuid, FileContentType contentType, uint64_t uncompressedSize,
           const std::string& uncompressedMD5, CompressionType compressionType,
           uint64_t compressedSize, const std::string& compressedMD5);

  bool IsValid() const { return valid_; }

  const std::string& GetUuid() const { return Checked(uuid_); }
  FileContentType GetContentType() const { return Checked(contentType_); }
  uint64_t GetUncompressedSize() const { return Checked(uncompressedSize_); }
  const std::string& GetUncompressedMD5() const { return Checked(uncompressedMD5_); }
  CompressionType GetCompressionType() const { return Checked(compressionType_); }
  uint64_t GetCompressedSize() const { return Checked(compressedSize_); }
  const std::string& GetCompressedMD5() const { return Checked(compressedMD5_); }

  // Bytes that mean something only to the storage area that holds the attachment.
  const std::string& GetCustomData() const { return Checked(customData_); }
  void SetCustomData(const std::string& data);
  void SwapCustomData(std::string& data);

  // Raises NullPointer for null data of a non-zero size.
  void SetCustomData(const void* data, size_t size);

private:
  void CheckValid() const;

  template <typename T>
  const T& Checked(const T& field) const
  {
    CheckValid();
    return field;
  }

  bool valid_ = false;
  std::string uuid_;
  FileContentType contentType_ = FileContentType_Unknown;
  uint64_t uncompressedSize_ = 0;
  std::string uncompressedMD5_;
  CompressionType compressionType_ = CompressionType_None;
  uint64_t compressedSize_ = 0;
  std::string compressedMD5_;
  std::string customData_;
};
}  // namespace Tessark
