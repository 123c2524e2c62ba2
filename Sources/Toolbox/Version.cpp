#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <array>
#include <cstdio>

namespace Tessark
{
bool Toolbox::ParseVersion(unsigned int& major, unsigned int& minor, unsigned int& revision,
                           const char* version)
{
  if (version == nullptr)
  {
    throw TessarkException(ErrorCode_NullPointer);
  }

  // The numbers that a shorter text lacks stay 0.
  int a = 0;
  int b = 0;
  int c = 0;
  if (std::sscanf(version, "%4d.%4d.%4d", &a, &b, &c) < 1 || a < 0 || b < 0 || c < 0)
  {
    return false;
  }

  major = a;
  minor = b;
  revision = c;
  return true;
}

bool Toolbox::IsVersionAbove(const char* version, unsigned int major, unsigned int minor,
                             unsigned int revision)
{
  std::array<unsigned int, 3> actual{};
  if (ParseVersion(actual[0], actual[1], actual[2], version))
  {
    return actual >= std::array{major, minor, revision};
  }
  if (std::string_view(version) == "mainline")
  {
    return true;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange,
                         "Not a valid version: " + std::string(version));
}
}  // namespace Tessark
