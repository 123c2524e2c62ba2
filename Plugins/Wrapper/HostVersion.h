#pragma once

namespace TessarkPlugins
{
// Whether `version` is at least the given one. It is "mainline", which is newer than all others, or
// starts with major.minor or major.minor.revision; any other text answers false.
bool CheckMinimalVersion(const char* version, unsigned int major, unsigned int minor,
                         unsigned int revision);

// The same for the host's version. False without a context.
bool CheckMinimalTessarkVersion(unsigned int major, unsigned int minor, unsigned int revision);

// Logs the error that the host is older than the given version.
void ReportMinimalTessarkVersion(unsigned int major, unsigned int minor, unsigned int revision);
}  // namespace TessarkPlugins
