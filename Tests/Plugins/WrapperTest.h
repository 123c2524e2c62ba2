#pragma once

#include "Plugins/TessarkPluginCppWrapper.h"
#include "Tests/Host/SubstituteHost.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>
#include <json/value.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TessarkPlugins
{
using namespace Tessark;
using namespace Tessark::Testing;
using testing::ElementsAre;
using testing::IsEmpty;

// Stores a host's context for the length of a test, and fails the test if anything leaked. The
// logger stays local, so the host's log holds only what the wrapper itself sends.
class WrapperTest : public testing::Test
{
protected:
  explicit WrapperTest(HostSettings settings = {}) : host_(std::move(settings))
  {
    SetGlobalContext(host_.GetContext());
  }

  ~WrapperTest() override
  {
    ResetGlobalContext();
    EXPECT_THAT(host_.GetProblems(), IsEmpty());
  }

  // Empties the host's log.
  std::vector<std::string> TakeErrors()
  {
    std::vector<std::string> errors = host_.GetLogTexts(HostLogLevel::Error);
    host_.ClearLog();
    return errors;
  }

  // Runs the action as the handler of a request, on a route that takes every URL.
  RestAnswer Handle(
      const std::function<void(TessarkPluginRestOutput*, const TessarkPluginHttpRequest*)>& action,
      const RestRequest& request = {"/"});

  SubstituteHost host_;
};

// What a plugin's own code may throw, and what the host is then told.
struct Mishap
{
  void (*raise)();
  TessarkPluginErrorCode code;
  TessarkPluginErrorCode codeInRestRoute;
};

extern const std::vector<Mishap> MISHAPS;

std::string TextOf(const MemoryBuffer& buffer);
}  // namespace TessarkPlugins
