#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace Tessark
{
namespace fs = boost::filesystem;

namespace
{
TessarkException FileNotFound(const fs::path& path)
{
  return TessarkException(ErrorCode_InexistentFile, "File not found: " + path.string());
}

void CheckRegularFile(const fs::path& path, bool log = true)
{
  if (!SystemToolbox::IsRegularFile(path))
  {
    throw TessarkException(ErrorCode_RegularFileExpected,
                           "Not a regular file or file not found: " + path.string(), log);
  }
}

// A regular file whose reads deliver everything that was asked for, or raise.
class InputFile
{
public:
  explicit InputFile(const fs::path& path, bool log = true) : path_(path)
  {
    CheckRegularFile(path, log);
    stream_.open(path.string(), std::ios::binary | std::ios::ate);
    const std::streamoff size = stream_.tellg();
    if (size < 0)
    {
      throw FileNotFound(path);
    }
    size_ = static_cast<uint64_t>(size);
  }

  uint64_t GetSize() const { return size_; }

  // The range is cut to the file.
  void Read(std::string& content, uint64_t start, uint64_t end)
  {
    end = std::min(end, size_);
    start = std::min(start, end);

    content.resize(end - start);
    stream_.seekg(static_cast<std::streamoff>(start));
    if (!stream_.read(content.data(), static_cast<std::streamsize>(content.size())))
    {
      content.clear();
      throw FileNotFound(path_);
    }
  }

private:
  fs::path path_;
  std::ifstream stream_;
  uint64_t size_;
};

// The reason goes to the log alone.
TessarkException CannotWriteFile(const char* reason)
{
  const TessarkException logged(ErrorCode_CannotWriteFile, reason);
  return TessarkException(logged.GetErrorCode());
}

// False when the stream fails before its end.
bool DigestStream(std::string& result, std::istream& stream)
{
  Toolbox::MD5Context md5;
  while (stream.good())
  {
    char block[1024];
    stream.read(block, sizeof(block));
    md5.Append(block, static_cast<size_t>(stream.gcount()));
  }

  if (stream.bad() || !stream.eof())
  {
    return false;
  }
  md5.Export(result);
  return true;
}
}  // namespace

bool SystemToolbox::IsRegularFile(const fs::path& path)
{
  boost::system::error_code ignored;
  const fs::file_type type = fs::status(path, ignored).type();
  return type == fs::regular_file || type == fs::reparse_file;
}

uint64_t SystemToolbox::GetFileSize(const fs::path& path)
{
  boost::system::error_code error;
  const uint64_t size = fs::file_size(path, error);
  if (error)
  {
    throw FileNotFound(path);
  }
  return size;
}

void SystemToolbox::MakeDirectory(const fs::path& path)
{
  if (!fs::exists(path))
  {
    // Nothing is created either when another thread was faster, which is no failure.
    if (!fs::create_directories(path) && !fs::is_directory(path))
    {
      throw TessarkException(ErrorCode_MakeDirectory);
    }
  }
  else if (!fs::is_directory(path))
  {
    throw TessarkException(ErrorCode_DirectoryOverFile);
  }
}

void SystemToolbox::RemoveFile(const fs::path& path)
{
  if (fs::exists(path))
  {
    CheckRegularFile(path);
    fs::remove(path);
  }
}

FILE* SystemToolbox::OpenFile(const fs::path& path, FileMode mode)
{
  switch (mode)
  {
    case FileMode_ReadBinary:
      return std::fopen(path.c_str(), "rb");

    case FileMode_WriteBinary:
      return std::fopen(path.c_str(), "wb");

    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
}

void SystemToolbox::ReadFile(std::string& content, const fs::path& path, bool log)
{
  try
  {
    InputFile file(path, log);
    file.Read(content, 0, file.GetSize());
  }
  catch (const std::exception&)
  {
    // The content does not fit in memory.
    throw FileNotFound(path);
  }
}

bool SystemToolbox::ReadHeader(std::string& header, const fs::path& path, uint64_t headerSize)
{
  InputFile file(path);
  file.Read(header, 0, headerSize);
  return file.GetSize() != 0 && file.GetSize() >= headerSize;
}

void SystemToolbox::ReadFileRange(std::string& content, const fs::path& path, uint64_t start,
                                  uint64_t end, bool throwIfOverflow)
{
  if (start > end)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  InputFile file(path);
  if (throwIfOverflow && end > file.GetSize())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange, "Reading beyond the end of a file");
  }
  file.Read(content, start, end);
}

void SystemToolbox::WriteFile(const void* content, uint64_t size, const fs::path& path,
                              bool callFsync)
{
  if (size > static_cast<uint64_t>(std::numeric_limits<std::streamsize>::max()))
  {
    throw CannotWriteFile("Size too large to fit in a streamsize");
  }

  const auto close = [](FILE* handle) { std::fclose(handle); };
  std::unique_ptr<FILE, decltype(close)> file(OpenFile(path, FileMode_WriteBinary), close);
  if (!file || (size != 0 && std::fwrite(content, 1, size, file.get()) != size) ||
      std::fflush(file.get()) != 0)
  {
    throw TessarkException(ErrorCode_CannotWriteFile);
  }

  if (callFsync && fdatasync(fileno(file.get())) != 0)
  {
    throw CannotWriteFile("Cannot force flush to disk");
  }

  // A network file system may report a full disk as late as this.
  if (std::fclose(file.release()) != 0)
  {
    throw TessarkException(ErrorCode_CannotWriteFile);
  }
}

void SystemToolbox::WriteFile(const std::string& content, const fs::path& path)
{
  WriteFile(content.data(), content.size(), path, false);
}

void SystemToolbox::ComputeStreamMD5(std::string& result, std::istream& inputStream)
{
  if (!DigestStream(result, inputStream))
  {
    throw TessarkException(ErrorCode_InexistentFile, "Cannot read a stream to its end");
  }
}

void SystemToolbox::ComputeFileMD5(std::string& result, const fs::path& path)
{
  std::ifstream file(path.string(), std::ios::binary);
  if (!DigestStream(result, file))
  {
    throw FileNotFound(path);
  }
}

bool SystemToolbox::CompareFilesMD5(const fs::path& path1, const fs::path& path2)
{
  if (GetFileSize(path1) != GetFileSize(path2))
  {
    return false;
  }

  std::string digest1, digest2;
  ComputeFileMD5(digest1, path1);
  ComputeFileMD5(digest2, path2);
  return digest1 == digest2;
}
}  // namespace Tessark
