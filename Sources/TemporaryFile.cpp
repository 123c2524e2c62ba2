#include "Sources/TemporaryFile.h"

#include "Sources/Logging.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <boost/filesystem/operations.hpp>

namespace Tessark
{
namespace
{
boost::filesystem::path CreateTemporaryPath(const boost::filesystem::path& temporaryDirectory,
                                            const std::string& extension)
{
  const std::string name = "Tessark-" + std::to_string(SystemToolbox::GetProcessId()) + "-" +
                           Toolbox::GenerateUuid() + extension;
  return (temporaryDirectory.empty() ? boost::filesystem::temp_directory_path()
                                     : temporaryDirectory) /
         name;
}
}  // namespace

TemporaryFile::TemporaryFile() : TemporaryFile({}, "") {}

TemporaryFile::TemporaryFile(const boost::filesystem::path& temporaryDirectory,
                             const std::string& extension) :
  path_(CreateTemporaryPath(temporaryDirectory, extension))
{
}

TemporaryFile::~TemporaryFile()
{
  boost::system::error_code error;
  boost::filesystem::remove(path_, error);
  if (error)
  {
    LOG(WARNING) << "Can't remove temporary file \"" << path_.string() << "\": " << error.message();
  }
}

void TemporaryFile::Write(const std::string& content)
{
  try
  {
    SystemToolbox::WriteFile(content, path_);
  }
  catch (const TessarkException& e)
  {
    throw TessarkException(e.GetErrorCode(),
                           "Can't create temporary file \"" + path_.string() + "\" with " +
                               std::to_string(content.size()) +
                               " bytes: Check you have write access to the temporary directory "
                               "and that it is not full");
  }
}

void TemporaryFile::Touch()
{
  Write("");
}

void TemporaryFile::Read(std::string& content) const
{
  try
  {
    SystemToolbox::ReadFile(content, path_);
  }
  catch (const TessarkException& e)
  {
    throw TessarkException(e.GetErrorCode(),
                           "Can't read temporary file \"" + path_.string() +
                               "\": Another process has corrupted the temporary directory");
  }
}

void TemporaryFile::ReadRange(std::string& content, uint64_t start, uint64_t end,
                              bool throwIfOverflow) const
{
  SystemToolbox::ReadFileRange(content, path_, start, end, throwIfOverflow);
}

uint64_t TemporaryFile::GetFileSize() const
{
  return SystemToolbox::GetFileSize(path_);
}
}  // namespace Tessark
