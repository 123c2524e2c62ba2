#include "Sources/SharedLibrary.h"

#include "Sources/Logging.h"
#include "Sources/TessarkException.h"

#include <dlfcn.h>

namespace Tessark
{
SharedLibrary::SharedLibrary(const boost::filesystem::path& path) :
  path_(path), handle_(dlopen(path.c_str(), RTLD_NOW))
{
  if (handle_ == nullptr)
  {
    const char* error = dlerror();
    const std::string explanation = error == nullptr ? "" : std::string(": Error ") + error;
    LOG(ERROR) << "dlopen(" << path << ") failed" << explanation;
    throw TessarkException(ErrorCode_SharedLibrary);
  }
}

SharedLibrary::~SharedLibrary()
{
  dlclose(handle_);
}

bool SharedLibrary::HasFunction(const std::string& name) const
{
  return dlsym(handle_, name.c_str()) != nullptr;
}

SharedLibrary::FunctionPointer SharedLibrary::GetFunction(const std::string& name) const
{
  const FunctionPointer function = dlsym(handle_, name.c_str());
  if (function == nullptr)
  {
    throw TessarkException(ErrorCode_SharedLibrary,
                           "Shared library does not expose function \"" + name + "\"");
  }
  return function;
}
}  // namespace Tessark
