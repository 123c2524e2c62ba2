/*
 * Gives the tests the plugin path held in TESSARK_PLUGIN_PATH.
 */
#include "Tests/Host/SubstituteHost.h"

namespace Tessark::Testing
{
std::string GetBuiltPluginPath()
{
  return TESSARK_PLUGIN_PATH;
}
}  // namespace Tessark::Testing
