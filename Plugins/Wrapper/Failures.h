#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Sources/TessarkException.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace TessarkPlugins
{
// As a default argument, the place of the call.
struct SourceLine
{
  explicit SourceLine(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE()) :
    file(file), line(line)
  {
  }

  const char* file;
  uint32_t line;
};

// Raises a logged TessarkException with the details "Plugin error code N triggered from File:line".
[[noreturn]] void Raise(Tessark::ErrorCode code, SourceLine where = SourceLine());

// The same, after handing the explanation to LogError().
[[noreturn]] void LogAndRaise(const std::string& explanation, Tessark::ErrorCode code,
                              SourceLine where = SourceLine());

// Raises the host's code, unless it is Success.
void CheckSuccess(TessarkPluginErrorCode code, SourceLine where = SourceLine());

// True for Success, false for UnknownResource and InexistentItem. Raises any other code.
bool CheckFound(TessarkPluginErrorCode code, SourceLine where = SourceLine());

// Decides what a size over 32 bits raises.
enum class SizeOf
{
  Body,        // InternalError, after logging "Cannot handle body size > 4GB".
  Allocation,  // NotEnoughMemory.
  Answer       // ParameterOutOfRange, "Cannot send HTTP response larger than 4GB".
};

// The one way to put a size into a record: it fits, or it raises.
uint32_t NarrowSize(size_t size, SizeOf what = SizeOf::Body, SourceLine where = SourceLine());

// The one way to keep an exception from the host, or inside a destructor. Answers Success when the
// action returns, the code of a TessarkException, `onBadNumber` for a failed boost::lexical_cast,
// and Plugin for anything else.
template <typename Action>
TessarkPluginErrorCode
RunGuarded(Action&& action,
           TessarkPluginErrorCode onBadNumber = TessarkPluginErrorCode_Plugin) noexcept
{
  try
  {
    action();
    return TessarkPluginErrorCode_Success;
  }
  catch (const Tessark::TessarkException& e)
  {
    return static_cast<TessarkPluginErrorCode>(e.GetErrorCode());
  }
  catch (const boost::bad_lexical_cast&)
  {
    return onBadNumber;
  }
  catch (...)
  {
    return TessarkPluginErrorCode_Plugin;
  }
}
}  // namespace TessarkPlugins
