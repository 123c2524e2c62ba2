/*
 * Stores each attachment as a file named after its UUID, two directory levels below the root.
 * GetPath is the one place that derives this location; creating, reading, listing and removing go
 * through it. Directories are made on demand and removed once empty, so a Create may lose its
 * directories to a Remove of a neighbour, which is why writing is a retry loop. The content type
 * appears only in log messages and does not affect the path.
 */
#include "Sources/FileStorage/FilesystemStorage.h"

#include "Sources/ElapsedTimer.h"
#include "Sources/Logging.h"
#include "Sources/NameTable.h"
#include "Sources/StringMemoryBuffer.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <boost/filesystem/operations.hpp>

#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Tessark
{
namespace
{
namespace fs = boost::filesystem;

constexpr int WRITE_ATTEMPTS = 3;
constexpr size_t DIRECTORY_NAME_LENGTH = 2;

constexpr Named<FileContentType> DESCRIPTIONS[] = {
    {FileContentType_Unknown, "Unknown"},
    {FileContentType_Dicom, "DICOM"},
    {FileContentType_DicomAsJson, "JSON summary of DICOM"},
    {FileContentType_DicomUntilPixelData, "DICOM until pixel data"},
};

const char* GetDescriptionInternal(FileContentType type)
{
  const char* description = LookupName(DESCRIPTIONS, type);
  return description == nullptr ? "User-defined" : description;
}

std::string Describe(const std::string& uuid, FileContentType type)
{
  return "attachment \"" + uuid + "\" of \"" + GetDescriptionInternal(type) + "\"";
}

// Climbs from the directory to the nearest component that exists and tells whether it is something
// other than a directory. If root/4f is a file, root/4f/2a does not exist, the next step finds
// root/4f, and the result is true.
bool HasFileAsComponent(const fs::path& directory)
{
  for (fs::path path = directory; path.has_relative_path(); path = path.parent_path())
  {
    boost::system::error_code ignored;
    const fs::file_status status = fs::status(path, ignored);
    if (fs::exists(status))
    {
      return !fs::is_directory(status);
    }
  }
  return false;
}

// A failure that may pass is left to the write that follows, which is retried.
void CreateParentDirectories(const fs::path& path)
{
  namespace errc = boost::system::errc;

  boost::system::error_code error;
  fs::create_directories(path.parent_path(), error);

  // EEXIST also comes from a directory that one thread has just made and another has just removed.
  if ((error == errc::file_exists || error == errc::not_a_directory) &&
      HasFileAsComponent(path.parent_path()))
  {
    throw TessarkException(ErrorCode_DirectoryOverFile, "One of the element of the path is a file");
  }
  if (error == errc::permission_denied)
  {
    throw TessarkException(ErrorCode_InternalError,
                           "Permission denied while trying to parent directories");
  }
}

// Boost's remove() would also delete a file, or a link to another volume, in a directory's place.
void RemoveWithEmptyParents(const fs::path& path)
{
  // The order matters, since rmdir only removes an empty directory: file, inner directory, outer
  // directory. Where neighbours remain, rmdir fails and the directory stays. Results are ignored,
  // so an absent file raises nothing.
  unlink(path.c_str());
  rmdir(path.parent_path().c_str());
  rmdir(path.parent_path().parent_path().c_str());
}

// Empty for anything but a directory that can be read.
std::vector<fs::path> ListDirectory(const fs::path& directory)
{
  std::vector<fs::path> entries;
  boost::system::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
  {
    entries.push_back(it->path());
  }
  return entries;
}
}  // namespace

FilesystemStorage::FilesystemStorage(const fs::path& root, bool fsyncOnWrite) :
  root_(root), fsyncOnWrite_(fsyncOnWrite)
{
  SystemToolbox::MakeDirectory(root_);
}

void FilesystemStorage::Create(const std::string& uuid, const void* content, size_t size,
                               FileContentType type)
{
  const ElapsedTimer timer;
  LOG(INFO) << "Creating " << Describe(uuid, type) << " type";

  const fs::path path = GetPath(uuid);
  // Done before the disk is touched, so null content of a non-zero size raises without leaving
  // directories behind.
  const std::string_view bytes = ViewBytes(content, size);
  boost::system::error_code ignored;
  // symlink_status does not follow links, so even a dangling link counts as an existing file.
  if (fs::exists(fs::symlink_status(path, ignored)))
  {
    throw TessarkException(ErrorCode_InternalError, "This file UUID already exists");
  }

  for (int attempt = 1;; attempt++)
  {
    // Made anew each time, since removing a neighbour takes them away while they are empty.
    CreateParentDirectories(path);
    // Only the write is retried. What CreateParentDirectories raises is outside the try block and
    // ends the call at once.
    try
    {
      SystemToolbox::WriteFile(bytes.data(), bytes.size(), path, fsyncOnWrite_);
      break;
    }
    catch (const TessarkException&)
    {
      if (attempt == WRITE_ATTEMPTS)
      {
        // A partial file would be read as a good attachment, and would block a new Create.
        RemoveWithEmptyParents(path);
        throw;
      }
    }

    // The random part keeps competing threads from retrying in step. The pause is 4 to 13 ms after
    // the first failure and 6 to 15 ms after the second; the third failure has already raised.
    const int pauseInMilliseconds = std::rand() % 10 + 2 * (attempt + 1);
    SystemToolbox::USleep(1000 * pauseInMilliseconds);
    LOG(INFO) << "Retrying to create " << Describe(uuid, type) << " type";
  }

  LOG(INFO) << "Created attachment \"" << uuid << "\" (" << timer.GetHumanTransferSpeed(true, size)
            << ")";
}

IMemoryBuffer* FilesystemStorage::ReadWhole(const std::string& uuid, FileContentType type)
{
  const ElapsedTimer timer;
  LOG(INFO) << "Reading " << Describe(uuid, type) << " content type";

  std::string content;
  SystemToolbox::ReadFile(content, GetPath(uuid), true);

  LOG(INFO) << "Read attachment \"" << uuid << "\" ("
            << timer.GetHumanTransferSpeed(true, content.size()) << ")";
  return StringMemoryBuffer::CreateFromSwap(content);
}

IMemoryBuffer* FilesystemStorage::ReadRange(const std::string& uuid, FileContentType type,
                                            uint64_t start, uint64_t end)
{
  const ElapsedTimer timer;
  LOG(INFO) << "Reading " << Describe(uuid, type) << " content type (range from " << start << " to "
            << end << ")";

  std::string content;
  SystemToolbox::ReadFileRange(content, GetPath(uuid), start, end, true);

  LOG(INFO) << "Read range of attachment \"" << uuid << "\" ("
            << timer.GetHumanTransferSpeed(true, content.size()) << ")";
  return StringMemoryBuffer::CreateFromSwap(content);
}

void FilesystemStorage::Remove(const std::string& uuid, FileContentType type)
{
  LOG(INFO) << "Deleting attachment \"" << uuid << "\" of type " << static_cast<int>(type);
  RemoveWithEmptyParents(GetPath(uuid));
}

void FilesystemStorage::ListAllFiles(std::set<std::string>& result) const
{
  result.clear();
  for (const fs::path& outer : ListDirectory(root_))
  {
    for (const fs::path& inner : ListDirectory(outer))
    {
      for (const fs::path& file : ListDirectory(inner))
      {
        const std::string uuid = file.filename().string();
        // IsUuid has to come first because GetPath raises for other names. Comparing the paths
        // leaves out a file with a valid name in the wrong directory, which the other methods
        // could not find.
        if (Toolbox::IsUuid(uuid) && file == GetPath(uuid) && SystemToolbox::IsRegularFile(file))
        {
          result.insert(uuid);
        }
      }
    }
  }
}

void FilesystemStorage::Clear()
{
  // The names are collected before the first removal, since removing also deletes directories that
  // a running listing would still visit. Files that ListAllFiles leaves out are kept, and so are
  // their directories.
  std::set<std::string> uuids;
  ListAllFiles(uuids);
  for (const std::string& uuid : uuids)
  {
    Remove(uuid, FileContentType_Unknown);
  }
}

uintmax_t FilesystemStorage::GetSize(const std::string& uuid) const
{
  // A missing file raises Boost's filesystem_error here, not a TessarkException.
  return fs::file_size(GetPath(uuid));
}

uintmax_t FilesystemStorage::GetCapacity() const
{
  return fs::space(root_).capacity;
}

uintmax_t FilesystemStorage::GetAvailableSpace() const
{
  // Describes the whole volume that holds the root, so other data on it counts as well.
  return fs::space(root_).available;
}

fs::path FilesystemStorage::GetPath(const std::string& uuid) const
{
  // Guarantees that the substrings below exist and that the name contains no path separator.
  if (!Toolbox::IsUuid(uuid))
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  // A UUID that starts with "4f2a" is stored as root/4f/2a/ followed by the full UUID. Changing
  // the split would make files already stored unreachable.
  return root_ / uuid.substr(0, DIRECTORY_NAME_LENGTH) /
         uuid.substr(DIRECTORY_NAME_LENGTH, DIRECTORY_NAME_LENGTH) / uuid;
}
}  // namespace Tessark
