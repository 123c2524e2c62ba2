#pragma once

#include "Sources/Enumerations.h"

#include <boost/filesystem/path.hpp>

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tessark
{
// The framework's direct uses of the operating system. Any thread may call these functions.
class SystemToolbox
{
public:
  SystemToolbox() = delete;

  // The process

  // Blocks until SIGINT, SIGQUIT or SIGTERM (stop) or SIGHUP (reload) arrives, then gives these
  // four signals their default effect, whatever handled them before. One thread at a time.
  static ServerBarrierEvent ServerBarrier();

  // Also stops once the flag, which is polled every 100 ms, is true.
  static ServerBarrierEvent ServerBarrier(const bool& stopFlag);

  static void USleep(uint64_t microSeconds);

  static int GetProcessId();

  // Runs a program from the search path, without a shell, and waits for it. Raises SystemCommand
  // unless it is known to have exited with status 0.
  static void ExecuteSystemCommand(const std::string& command,
                                   const std::vector<std::string>& arguments);

  // At least 1.
  static unsigned int GetHardwareConcurrency();

  // Replaces the content of the map.
  static void GetEnvironmentVariables(std::map<std::string, std::string>& env);

  // Replaces the content of the set with one "00:1a:2b:3c:4d:5e" for each non-loopback interface.
  static void GetMacAddresses(std::set<std::string>& target);

  // Paths

  static boost::filesystem::path PathFromUtf8(const std::string& utf8);
  static std::string PathToUtf8(const boost::filesystem::path& p);

  // Both are absolute, and raise PathToExecutable when /proc cannot tell.
  static boost::filesystem::path GetPathToExecutable();
  static boost::filesystem::path GetDirectoryOfExecutable();

  // An absolute path is returned as it is.
  static boost::filesystem::path InterpretRelativePath(const boost::filesystem::path& baseDirectory,
                                                       const boost::filesystem::path& relativePath);

  // Files and directories

  // Follows symbolic links. False on any error.
  static bool IsRegularFile(const boost::filesystem::path& path);

  // Raises InexistentFile on any error.
  static uint64_t GetFileSize(const boost::filesystem::path& path);

  // Creates the missing parents too. Raises DirectoryOverFile when something else than a directory
  // is there; the errors of Boost.Filesystem pass through.
  static void MakeDirectory(const boost::filesystem::path& path);

  // Does nothing when nothing is there. Raises RegularFileExpected when something else than a file
  // is; the errors of Boost.Filesystem pass through.
  static void RemoveFile(const boost::filesystem::path& path);

  // The caller closes the handle. Null when the file cannot be opened.
  static FILE* OpenFile(const boost::filesystem::path& path, FileMode mode);

  // The three readers raise RegularFileExpected when there is no such file, and InexistentFile when
  // it cannot be opened or does not deliver all that its size promises. Only the former can be kept
  // out of the log.
  static void ReadFile(std::string& content, const boost::filesystem::path& path, bool log = true);

  // False when the file is empty or shorter than the header, which then receives all there is.
  static bool ReadHeader(std::string& header, const boost::filesystem::path& path,
                         uint64_t headerSize);

  // Reads [start, end). A range that leaves the file raises ParameterOutOfRange with
  // throwIfOverflow, and is cut to the file without. A reversed range always raises it.
  static void ReadFileRange(std::string& content, const boost::filesystem::path& path,
                            uint64_t start, uint64_t end, bool throwIfOverflow);

  // Creates or replaces the file. Any failure raises CannotWriteFile, and may leave a partial file.
  static void WriteFile(const void* content, uint64_t size, const boost::filesystem::path& path,
                        bool callFsync);

  // Without forcing the data to the disk.
  static void WriteFile(const std::string& content, const boost::filesystem::path& path);

  // MD5 digests, as 32 lower-case hexadecimal digits. A read error raises InexistentFile.

  static void ComputeStreamMD5(std::string& result, std::istream& inputStream);
  static void ComputeFileMD5(std::string& result, const boost::filesystem::path& path);
  static bool CompareFilesMD5(const boost::filesystem::path& path1,
                              const boost::filesystem::path& path2);

  // The current time, in whole seconds

  // "20240131T235959"
  static std::string GetNowIsoString(bool utc);

  // "20240131" and "235959.000000"
  static void GetNowDicom(std::string& date, std::string& time, bool utc);

  // Content types

  // By the last extension, in any case. MimeType_Binary when it is unknown.
  static MimeType AutodetectMimeType(const boost::filesystem::path& path);

  static bool IsContentCompressible(MimeType mime);

  // Takes the value of a Content-Type header, with or without parameters.
  static bool IsContentCompressible(const std::string& contentType);
};
}  // namespace Tessark
