#include "Sources/FileBuffer.h"

#include "Sources/TemporaryFile.h"
#include "Sources/TessarkException.h"

#include <fstream>
#include <limits>

namespace Tessark
{
struct FileBuffer::PImpl
{
  TemporaryFile file_;
  std::ofstream stream_{file_.GetPath().string(), std::ios::binary};
  bool isWriting_ = true;

  // The stream's error state outlasts its closing, so one failure is reported for good.
  void CheckStream()
  {
    if (!stream_)
    {
      stream_.close();
      throw TessarkException(ErrorCode_FileStorageCannotWrite);
    }
  }
};

FileBuffer::FileBuffer() : pimpl_(std::make_unique<PImpl>())
{
  if (!pimpl_->stream_)
  {
    throw TessarkException(ErrorCode_CannotWriteFile);
  }
}

FileBuffer::~FileBuffer() = default;

void FileBuffer::Append(const char* buffer, size_t size)
{
  if (!pimpl_->isWriting_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  if (size > static_cast<size_t>(std::numeric_limits<std::streamsize>::max()))
  {
    throw TessarkException(ErrorCode_CannotWriteFile,
                           "Append buffer too large " + std::to_string(size));
  }
  if (size != 0)
  {
    pimpl_->stream_.write(buffer, static_cast<std::streamsize>(size));
    pimpl_->CheckStream();
  }
}

void FileBuffer::Read(std::string& target)
{
  if (pimpl_->isWriting_)
  {
    pimpl_->isWriting_ = false;
    pimpl_->stream_.close();
  }

  // A full disk may show only now that the last bytes were flushed.
  pimpl_->CheckStream();
  pimpl_->file_.Read(target);
}
}  // namespace Tessark
