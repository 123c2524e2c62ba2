/*
 * Builds attachment descriptors and guards changes to their custom data. Both constructors with
 * arguments mark the descriptor as valid; the setters refuse an invalid one before they change
 * anything.
 */
#include "Sources/FileStorage/FileInfo.h"

#include "Sources/TessarkException.h"
#include "Sources/ViewBytes.h"

namespace Tessark
{
// Without compression the stored bytes are the content, so one size and one hash fill both sets of
// fields.
FileInfo::FileInfo(const std::string& uuid, FileContentType contentType, uint64_t size,
                   const std::string& md5) :
  FileInfo(uuid, contentType, size, md5, CompressionType_None, size, md5)
{
}

FileInfo::FileInfo(const std::string& uuid, FileContentType contentType, uint64_t uncompressedSize,
                   const std::string& uncompressedMD5, CompressionType compressionType,
                   uint64_t compressedSize, const std::string& compressedMD5) :
  valid_(true),
  uuid_(uuid),
  contentType_(contentType),
  uncompressedSize_(uncompressedSize),
  uncompressedMD5_(uncompressedMD5),
  compressionType_(compressionType),
  compressedSize_(compressedSize),
  compressedMD5_(compressedMD5)
{
}

void FileInfo::SetCustomData(const std::string& data)
{
  SetCustomData(data.data(), data.size());
}

void FileInfo::SwapCustomData(std::string& data)
{
  CheckValid();
  // The caller's string receives the previous custom data.
  customData_.swap(data);
}

void FileInfo::SetCustomData(const void* data, size_t size)
{
  CheckValid();
  customData_ = ViewBytes(data, size);
}

void FileInfo::CheckValid() const
{
  if (!valid_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
}
}  // namespace Tessark
