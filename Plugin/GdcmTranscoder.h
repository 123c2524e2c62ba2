#pragma once

#include "Plugins/TessarkPluginCppWrapper.h"

#include <string>
#include <string_view>
#include <vector>

namespace TessarkPlugins
{
// Fills `transcoded` with the instance in one of the allowed transfer syntaxes: its own if that is
// allowed, else the first that can be done right. Each syntax that cannot gets an INFO record with
// the reason. Only the encoding changes, and for a lossy syntax the SOP Instance UID.
//
// Raises BadFileFormat for a file that fails the check, and NotImplemented when no syntax is left.
// Calls share no state.
void TranscodeWithGdcm(MemoryBuffer& transcoded, std::string_view dicom,
                       const std::vector<std::string>& allowedSyntaxes,
                       bool allowNewSopInstanceUid);
}  // namespace TessarkPlugins
