#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/noncopyable.hpp>

#include <cstdint>
#include <string>

namespace Tessark
{
// Owns a unique path, and removes the file there when destroyed. No file exists until one is
// written. The errors are those of the file functions of SystemToolbox. Not thread-safe.
class TemporaryFile : private boost::noncopyable
{
public:
  TemporaryFile();

  // An empty directory stands for the system's. The extension includes its dot.
  TemporaryFile(const boost::filesystem::path& temporaryDirectory, const std::string& extension);

  ~TemporaryFile();

  const boost::filesystem::path& GetPath() const { return path_; }

  // Replaces the content.
  void Write(const std::string& content);

  // Creates the file empty, or empties it.
  void Touch();

  void Read(std::string& content) const;
  void ReadRange(std::string& content, uint64_t start, uint64_t end, bool throwIfOverflow) const;
  uint64_t GetFileSize() const;

private:
  boost::filesystem::path path_;
};
}  // namespace Tessark
