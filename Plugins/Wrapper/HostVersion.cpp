/*
 * Compares the host's version text with the version that a plugin requires, and logs an error for
 * a host that is too old.
 */
#include "Plugins/Wrapper/HostVersion.h"

#include "Plugins/Wrapper/GlobalContext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace TessarkPlugins
{
bool CheckMinimalVersion(const char* version, unsigned int major, unsigned int minor,
                         unsigned int revision)
{
  if (std::string_view(version) == "mainline")
  {
    return true;
  }

  int readMajor = 0;
  int readMinor = 0;
  int readRevision = 0;
  // Two numbers are enough: "1.12" leaves `readRevision` at 0 and counts as 1.12.0. An empty text
  // or a lone "1" reads fewer and is refused.
  if (std::sscanf(version, "%4d.%4d.%4d", &readMajor, &readMinor, &readRevision) < 2 ||
      std::min({readMajor, readMinor, readRevision}) < 0)
  {
    return false;
  }

  using Version = std::array<int64_t, 3>;
  // Arrays compare from the left, so 1.12.0 is at least 1.9.7 because 12 exceeds 9, whatever the
  // revisions. 64 bits hold both int and unsigned int values without a change of sign.
  return Version{readMajor, readMinor, readRevision} >= Version{major, minor, revision};
}

bool CheckMinimalTessarkVersion(unsigned int major, unsigned int minor, unsigned int revision)
{
  return HasGlobalContext() &&
         CheckMinimalVersion(GetGlobalContext()->tessarkVersion, major, minor, revision);
}

void ReportMinimalTessarkVersion(unsigned int major, unsigned int minor, unsigned int revision)
{
  // Reading the version raises BadSequenceOfCalls without a context, although LogError() alone
  // would not.
  LogError("Your version of the Tessark core (" + std::string(GetGlobalContext()->tessarkVersion) +
           ") is too old to run this plugin (version " + std::to_string(major) + "." +
           std::to_string(minor) + "." + std::to_string(revision) + " is required)");
}
}  // namespace TessarkPlugins
