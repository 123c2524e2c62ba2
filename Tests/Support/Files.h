#pragma once

#include <boost/noncopyable.hpp>

#include <string>
#include <vector>

// Files and tools for tests, independent of the code under test. Failures are runtime errors.
namespace Tessark::Testing
{
// A new, empty folder that is removed with its content.
class TemporaryFolder : private boost::noncopyable
{
public:
  TemporaryFolder();
  ~TemporaryFolder();

  const std::string& GetPath() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The path of one of pydicom's sample files, such as "CT_small.dcm".
std::string GetSamplePath(const std::string& name);

// Runs a script, named relative to Tests/, with the Python that has pydicom. Returns its output.
std::string RunPython(const std::string& script, const std::vector<std::string>& arguments = {});
}  // namespace Tessark::Testing
