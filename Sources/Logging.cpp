/*
 * Turns each log statement into one record, and translates levels and categories to and from their
 * names. The constructor of InternalLogger applies the filters and prepares the start of the line,
 * the statement then streams its text, and the destructor emits the result. In plugin mode the
 * record goes to the host; otherwise it is written locally, provided that the constructor has left
 * a prefix.
 */
#include "Sources/Logging.h"

#include "Sources/Logging/Internals.h"
#include "Sources/NameTable.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <stdexcept>
#include <sys/time.h>

namespace Tessark::Logging
{
namespace
{
constexpr Named<LogLevel> LEVELS[] = {
    {LogLevel_ERROR, "ERROR"},
    {LogLevel_WARNING, "WARNING"},
    {LogLevel_INFO, "INFO"},
    {LogLevel_TRACE, "TRACE"},
};

constexpr Named<LogCategory> CATEGORIES[] = {
    {LogCategory_GENERIC, "generic"}, {LogCategory_PLUGINS, "plugins"}, {LogCategory_HTTP, "http"},
    {LogCategory_SQLITE, "sqlite"},   {LogCategory_DICOM, "dicom"},     {LogCategory_JOBS, "jobs"},
    {LogCategory_LUA, "lua"},
};

// "1221 14:23:05.123456 " on the 21st of December.
std::string FormatCurrentTime()
{
  timeval now;
  gettimeofday(&now, nullptr);
  const std::tm local = Internals::ToLocalTime(now.tv_sec);

  char text[80];
  std::snprintf(text, sizeof(text), "%02d%02d %02d:%02d:%02d.%06d ", local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_usec));
  return text;
}

std::string FormatPrefix(LogLevel level, LogCategory category, const char* pluginName,
                         const char* file, uint32_t line)
{
  // The line starts with the initial of the level, which differs for all four: "E1221
  // 14:23:05.123456 " for an error.
  std::string prefix = EnumerationToString(level)[0] + FormatCurrentTime();
  prefix += Internals::FormatThreadName();
  if (pluginName != nullptr)
  {
    prefix += std::string(pluginName) + ":/";
  }
  prefix += Internals::FormatSourcePosition(file, line) + "] ";
  prefix += Internals::FormatThreadContexts();
  // Higher numbers are more verbose levels, so errors and warnings never show their category.
  if (level >= LogLevel_INFO && category != LogCategory_GENERIC)
  {
    prefix += std::string("(") + GetCategoryName(category) + ") ";
  }
  return prefix;
}
}  // namespace

std::tm Internals::ToLocalTime(std::time_t time)
{
  std::tm local;
  // localtime_r() fills the caller's own structure, whereas localtime() shares one between
  // threads.
  if (localtime_r(&time, &local) == nullptr)
  {
    throw std::runtime_error("could not convert calendar time to local time");
  }
  return local;
}

std::string Internals::FormatSourcePosition(const char* file, uint32_t line)
{
  const char* slash = std::strrchr(file, '/');
  return std::string(slash != nullptr ? slash + 1 : file) + ":" + std::to_string(line);
}

const char* EnumerationToString(LogLevel level)
{
  return NameOf(LEVELS, level);
}

LogLevel StringToLogLevel(const std::string& text)
{
  if (const auto level = LookupValue(LEVELS, text))
  {
    return *level;
  }
  throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
}

bool LookupCategory(LogCategory& target, const std::string& text)
{
  const auto category = LookupValue(CATEGORIES, text);
  // The target is left alone when the name is unknown.
  if (category)
  {
    target = *category;
  }
  return category.has_value();
}

std::size_t GetCategoriesCount()
{
  return std::size(CATEGORIES);
}

const char* GetCategoryName(LogCategory category)
{
  return NameOf(CATEGORIES, category);
}

// The index is a position in the table, not the value of a category: 2 gives "http", whose value
// is 4.
const char* GetCategoryName(std::size_t index)
{
  if (index >= GetCategoriesCount())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return CATEGORIES[index].name;
}

InternalLogger::InternalLogger(LogLevel level, LogCategory category, const char* pluginName,
                               const char* file, uint32_t line, const char* messageId) :
  level_(level), category_(category), file_(file), line_(line), messageId_(messageId)
{
  // Without a prefix, the destructor writes nothing locally. In plugin mode it still sends the
  // record, only without the thread contexts.
  if (!IsCategoryEnabled(level, category))
  {
    return;
  }

  if (Internals::IsPluginMode())
  {
    if (level != LogLevel_TRACE)
    {
      messageStream_ << Internals::FormatThreadContexts();
    }
  }
  else if (messageId == nullptr || IsMessageIdEnabled(messageId))
  {
    // The time is taken here, before the text is streamed, so a record logged by one of the
    // streamed values can come out first with a later time.
    prefix_ = FormatPrefix(level, category, pluginName, file, line);
  }
}

InternalLogger::~InternalLogger()
{
  // An exception that leaves a destructor normally ends the program, so even the copy of the text
  // is made inside the try block.
  try
  {
    const Internals::Record record{level_,    category_, file_, line_, messageStream_.str(),
                                   messageId_};
    if (Internals::IsPluginMode())
    {
      Internals::SendToHost(record);
    }
    else if (prefix_)
    {
      Internals::WriteLocally(*prefix_, record);
    }
  }
  catch (...)
  {
    // There is nowhere left to report a failure to log.
  }
}
}  // namespace Tessark::Logging
