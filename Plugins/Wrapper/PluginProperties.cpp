/*
 * Sets text properties of a plugin in the host. Each public function picks one property and hands
 * its text to a shared helper, which sends a single record.
 */
#include "Plugins/Wrapper/PluginProperties.h"

#include "Plugins/Wrapper/GlobalContext.h"

namespace TessarkPlugins
{
namespace
{
void SetPluginProperty(const std::string& pluginIdentifier, _TessarkPluginProperty property,
                       const std::string& value)
{
  // The record only borrows the characters of both strings, which the caller's references keep
  // alive until the call returns.
  const _TessarkPluginSetPluginProperty record{pluginIdentifier.c_str(), property, value.c_str()};
  InvokeService(_TessarkPluginService_SetPluginProperty, &record);
}
}  // namespace

void SetDescription(const std::string& pluginIdentifier, const std::string& description)
{
  SetPluginProperty(pluginIdentifier, _TessarkPluginProperty_Description, description);
}

void SetRootUri(const std::string& pluginIdentifier, const std::string& uri)
{
  SetPluginProperty(pluginIdentifier, _TessarkPluginProperty_RootUri, uri);
}

void ExtendTessarkExplorer(const std::string& pluginIdentifier, const std::string& javascript)
{
  SetPluginProperty(pluginIdentifier, _TessarkPluginProperty_TessarkExplorer, javascript);
}
}  // namespace TessarkPlugins
