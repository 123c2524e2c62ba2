#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"

#include <boost/filesystem/operations.hpp>

#include <climits>
#include <unistd.h>

namespace Tessark
{
namespace fs = boost::filesystem;

namespace
{
fs::path GetPathToExecutableInternal()
{
  char target[PATH_MAX + 1] = {};
  if (readlink("/proc/self/exe", target, PATH_MAX) <= 0)
  {
    throw TessarkException(ErrorCode_PathToExecutable);
  }
  return target;
}
}  // namespace

fs::path SystemToolbox::PathFromUtf8(const std::string& utf8)
{
  return utf8;
}

std::string SystemToolbox::PathToUtf8(const fs::path& p)
{
  return p.string();
}

fs::path SystemToolbox::GetPathToExecutable()
{
  return fs::absolute(GetPathToExecutableInternal());
}

fs::path SystemToolbox::GetDirectoryOfExecutable()
{
  return GetPathToExecutable().parent_path();
}

fs::path SystemToolbox::InterpretRelativePath(const fs::path& baseDirectory,
                                              const fs::path& relativePath)
{
  return relativePath.has_root_directory() ? relativePath : baseDirectory / relativePath;
}
}  // namespace Tessark
