#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tessark
{
int SystemToolbox::GetProcessId()
{
  return getpid();
}

void SystemToolbox::ExecuteSystemCommand(const std::string& command,
                                         const std::vector<std::string>& arguments)
{
  // Built beforehand, as the child of a threaded process must not allocate.
  std::vector<char*> argv{const_cast<char*>(command.c_str())};
  for (const std::string& argument : arguments)
  {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0)
  {
    throw TessarkException(ErrorCode_SystemCommand, "Cannot fork a child process");
  }
  if (child == 0)
  {
    execvp(argv.front(), argv.data());
    _exit(1);
  }

  int status = 0;
  while (waitpid(child, &status, 0) < 0)
  {
    if (errno != EINTR)
    {
      throw TessarkException(ErrorCode_SystemCommand, "Cannot wait for a child process");
    }
  }
  if (status != 0)
  {
    throw TessarkException(ErrorCode_SystemCommand,
                           "System command failed with status code " + std::to_string(status));
  }
}

unsigned int SystemToolbox::GetHardwareConcurrency()
{
  return std::max(std::thread::hardware_concurrency(), 1u);
}

void SystemToolbox::GetEnvironmentVariables(std::map<std::string, std::string>& env)
{
  env.clear();
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
  {
    const char* name = *entry;
    if (const char* separator = std::strchr(name, '='))
    {
      env[std::string(name, separator)] = separator + 1;
    }
  }
}
}  // namespace Tessark
