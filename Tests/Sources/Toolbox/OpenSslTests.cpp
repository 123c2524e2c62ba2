#include "Sources/Toolbox.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>

namespace Tessark
{
namespace
{
TEST(ToolboxOpenSsl, SaysThatItIsDisabled)
{
  const Testing::CapturedLog log;
  Logging::EnableInfoLevel(true);
  Toolbox::InitializeOpenSsl();
  Toolbox::FinalizeOpenSsl();
  Logging::EnableInfoLevel(false);
  EXPECT_THAT(log.GetText(), testing::MatchesRegex("I[^\n]*] OpenSSL is disabled\n"));
}
}  // namespace
}  // namespace Tessark
