#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/noncopyable.hpp>

#include <string>

namespace Tessark
{
// Keeps a shared object loaded for its own lifetime.
class SharedLibrary : private boost::noncopyable
{
public:
  // To be cast to the function's type. Valid only while the library lives.
  using FunctionPointer = void*;

  // Resolves all symbols at once. Logs the loader's message and raises SharedLibrary on failure.
  explicit SharedLibrary(const boost::filesystem::path& path);
  ~SharedLibrary();

  const boost::filesystem::path& GetPath() const { return path_; }

  bool HasFunction(const std::string& name) const;

  // Raises SharedLibrary when the name is not exported.
  FunctionPointer GetFunction(const std::string& name) const;

private:
  boost::filesystem::path path_;
  void* handle_;  // Never null.
};
}  // namespace Tessark
