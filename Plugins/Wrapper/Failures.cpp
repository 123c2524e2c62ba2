/*
 * Turns the host's error codes and sizes over 32 bits into exceptions. A default SourceLine is
 * evaluated where the outermost call stands, so each helper hands its `where` on; dropping it
 * would make the message name a line of this file instead of the caller's.
 */
#include "Plugins/Wrapper/Failures.h"

#include "Plugins/Wrapper/GlobalContext.h"
#include "Sources/Logging/Internals.h"

#include <limits>

namespace TessarkPlugins
{
void Raise(Tessark::ErrorCode code, SourceLine where)
{
  throw Tessark::TessarkException(
      code, "Plugin error code " + std::to_string(code) + " triggered from " +
                Tessark::Logging::Internals::FormatSourcePosition(where.file, where.line));
}

void LogAndRaise(const std::string& explanation, Tessark::ErrorCode code, SourceLine where)
{
  LogError(explanation);
  Raise(code, where);
}

void CheckSuccess(TessarkPluginErrorCode code, SourceLine where)
{
  if (code != TessarkPluginErrorCode_Success)
  {
    // The cast relies on both enumerations giving an error the same number.
    Raise(static_cast<Tessark::ErrorCode>(code), where);
  }
}

bool CheckFound(TessarkPluginErrorCode code, SourceLine where)
{
  if (code == TessarkPluginErrorCode_UnknownResource ||
      code == TessarkPluginErrorCode_InexistentItem)
  {
    return false;
  }
  CheckSuccess(code, where);
  return true;
}

uint32_t NarrowSize(size_t size, SizeOf what, SourceLine where)
{
  // 4294967295 is the largest size that fits; 4294967296 is the first to raise.
  if (size <= std::numeric_limits<uint32_t>::max())
  {
    return static_cast<uint32_t>(size);
  }

  switch (what)
  {
    // No case needs a break, since each one ends by throwing.
    case SizeOf::Allocation:
      Raise(Tessark::ErrorCode_NotEnoughMemory, where);
    case SizeOf::Answer:
      throw Tessark::TessarkException(Tessark::ErrorCode_ParameterOutOfRange,
                                      "Cannot send HTTP response larger than 4GB");
    default:
      LogAndRaise("Cannot handle body size > 4GB", Tessark::ErrorCode_InternalError, where);
  }
}
}  // namespace TessarkPlugins
