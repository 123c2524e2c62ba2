#include "Sources/Logging.h"
#include "Sources/Toolbox.h"

namespace Tessark
{
void Toolbox::InitializeOpenSsl()
{
  LOG(INFO) << "OpenSSL is disabled";
}

void Toolbox::FinalizeOpenSsl() {}
}  // namespace Tessark
