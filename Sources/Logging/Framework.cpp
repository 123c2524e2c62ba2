/*
 * Starts logging before OpenSSL and stops it after, so that both OpenSSL steps run in between.
 */
#include "Sources/Logging.h"
#include "Sources/Toolbox.h"

namespace Tessark
{
void InitializeFramework(const std::string& /*locale*/, bool /*loadPrivateDictionary*/)
{
  Logging::Initialize();
  Toolbox::InitializeOpenSsl();
}

void FinalizeFramework()
{
  Toolbox::FinalizeOpenSsl();
  Logging::Finalize();
}
}  // namespace Tessark
