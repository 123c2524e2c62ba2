#pragma once

#include <cstddef>
#include <string>

// The plugin's work, done by calling GDCM directly and with no check. Failures are runtime errors.
namespace Tessark::Benchmarks::Floor
{
// The pixels of all frames. Includes the host's MD5 of the file, which the plugin's cache needs.
std::string Decode(const std::string& dicom);

// Writes the new file into memory, and gives its size.
std::size_t Transcode(const std::string& dicom, const std::string& syntaxUid);
}  // namespace Tessark::Benchmarks::Floor
