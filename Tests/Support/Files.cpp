#include "Tests/Support/Files.h"

#include <boost/algorithm/string/replace.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Tessark::Testing
{
namespace
{
std::string QuoteForShell(const std::string& word)
{
  return "'" + boost::replace_all_copy(word, "'", "'\\''") + "'";
}
}  // namespace

TemporaryFolder::TemporaryFolder() :
  path_(std::filesystem::temp_directory_path() / "tessark-test-XXXXXX")
{
  if (mkdtemp(path_.data()) == nullptr)
  {
    throw std::runtime_error("Cannot create " + path_);
  }
}

TemporaryFolder::~TemporaryFolder()
{
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
  {
    throw std::runtime_error("Cannot read " + path);
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes << std::flush))
  {
    throw std::runtime_error("Cannot write " + path);
  }
}

std::string GetSamplePath(const std::string& name)
{
  return TESSARK_SAMPLES "/" + name;
}

std::string RunPython(const std::string& script, const std::vector<std::string>& arguments)
{
  const TemporaryFolder folder;
  std::string command =
      QuoteForShell(TESSARK_PYTHON) + " -B " + QuoteForShell(TESSARK_TESTS "/" + script);
  for (const std::string& argument : arguments)
  {
    command += " " + QuoteForShell(argument);
  }
  if (std::system((command + " >" + QuoteForShell(folder / "output")).c_str()) != 0)
  {
    throw std::runtime_error("Failed: " + command);
  }
  return ReadBytes(folder / "output");
}
}  // namespace Tessark::Testing
