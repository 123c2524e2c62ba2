/*
 * Runs a test's own lambda as a REST handler, by storing it in a file-wide variable that one
 * catch-all route reads, and pairs things a plugin may throw with the error codes expected of
 * them.
 */
#include "Tests/Plugins/WrapperTest.h"

#include <boost/lexical_cast.hpp>

#include <stdexcept>

namespace TessarkPlugins
{
namespace
{
// The handler is a template argument, which cannot capture, so the action reaches it through this
// variable.
std::function<void(TessarkPluginRestOutput*, const TessarkPluginHttpRequest*)> currentAction;

void RunCurrentAction(TessarkPluginRestOutput* output, const char*,
                      const TessarkPluginHttpRequest* request)
{
  currentAction(output, request);
}
}  // namespace

// Just the failed lexical_cast has two codes: BadFileFormat in a REST route, Plugin elsewhere.
const std::vector<Mishap> MISHAPS = {
    {[] { throw TessarkException(ErrorCode_InexistentItem); },
     TessarkPluginErrorCode_InexistentItem, TessarkPluginErrorCode_InexistentItem},
    {[] { boost::lexical_cast<int>("seven"); }, TessarkPluginErrorCode_Plugin,
     TessarkPluginErrorCode_BadFileFormat},
    {[] { throw std::runtime_error("mishap"); }, TessarkPluginErrorCode_Plugin,
     TessarkPluginErrorCode_Plugin},
    {[] { throw 42; }, TessarkPluginErrorCode_Plugin, TessarkPluginErrorCode_Plugin},
};

RestAnswer WrapperTest::Handle(
    const std::function<void(TessarkPluginRestOutput*, const TessarkPluginHttpRequest*)>& action,
    const RestRequest& request)
{
  if (host_.GetRoutes().empty())
  {
    RegisterRestCallback<RunCurrentAction>(".*", false);
  }
  currentAction = action;
  return host_.CallRest(request);
}

std::string TextOf(const MemoryBuffer& buffer)
{
  std::string text = "not replaced";
  buffer.ToString(text);
  return text;
}
}  // namespace TessarkPlugins
