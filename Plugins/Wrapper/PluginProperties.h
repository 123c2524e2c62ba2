#pragma once

#include <string>

namespace TessarkPlugins
{
// What the host shows about a plugin. A refusal by the host goes unnoticed.
void SetDescription(const std::string& pluginIdentifier, const std::string& description);
void SetRootUri(const std::string& pluginIdentifier, const std::string& uri);
void ExtendTessarkExplorer(const std::string& pluginIdentifier, const std::string& javascript);
}  // namespace TessarkPlugins
