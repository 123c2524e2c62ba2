#pragma once

#include "Sources/Logging.h"

#include <cstdint>
#include <ctime>
#include <string>

// Marks the engine's global objects. They are built before all others and destroyed after them, so
// that the constructors and destructors of other globals can log.
#define TESSARK_LOG_STATE [[gnu::init_priority(101)]]

// What the files of the log engine offer each other.
namespace Tessark::Logging::Internals
{
struct Record
{
  LogLevel level;
  LogCategory category;
  const char* file;
  uint32_t line;
  std::string message;
  const char* messageId;  // May be null.
};

// Raises a runtime error when the C library cannot convert.
std::tm ToLocalTime(std::time_t time);

// "Logging.cpp:12": the file's base name and the line.
std::string FormatSourcePosition(const char* file, uint32_t line);

// ---- Host.cpp. Nothing may be sent outside plugin mode.

bool IsPluginMode();
void SendToHost(const Record& record);
void SendThreadNameToHost(const std::string& name);
void ClearThreadNameOnHost();

// ---- LocalOutput.cpp

void WriteLocally(const std::string& prefix, const Record& record);

// For the engine's own complaints, which cannot go through the engine.
void PrintOnStandardError(const std::string& line);

// ---- ThreadRegistry.cpp. What a record shows of the calling thread; empty when turned off.

std::string FormatThreadName();
std::string FormatThreadContexts();
}  // namespace Tessark::Logging::Internals
