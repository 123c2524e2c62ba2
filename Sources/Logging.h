#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// One record for each statement, emitted at its end:
//
//   LOG(ERROR) << "Cannot read " << path;
//   CLOG(INFO, HTTP) << size << " bytes received";
//
// The values are evaluated even when the record is filtered out.
#define LOG(level) TESSARK_LOG_RECORD(LogLevel_##level, LogCategory_GENERIC)
#define CLOG(level, category) TESSARK_LOG_RECORD(LogLevel_##level, LogCategory_##category)

#define TESSARK_LOG_RECORD(level, category)                                                        \
  ::Tessark::Logging::InternalLogger(::Tessark::Logging::level, ::Tessark::Logging::category,      \
                                     nullptr, __FILE__, __LINE__, nullptr)

// The log engine starts in local mode, where records are filtered, written whole to a stream and
// passed to the listeners. In plugin mode every record goes to the host instead, which does its own
// filtering. All functions are thread-safe unless their comment says otherwise.
namespace Tessark::Logging
{
// ---- Levels and categories. The host's C interface uses the same numbers.

enum LogLevel : int32_t
{
  LogLevel_ERROR = 0,
  LogLevel_WARNING = 1,
  LogLevel_INFO = 2,
  LogLevel_TRACE = 3,
};

enum LogCategory : int32_t
{
  LogCategory_GENERIC = 1 << 0,
  LogCategory_PLUGINS = 1 << 1,
  LogCategory_HTTP = 1 << 2,
  LogCategory_SQLITE = 1 << 3,
  LogCategory_DICOM = 1 << 4,
  LogCategory_JOBS = 1 << 5,
  LogCategory_LUA = 1 << 6,
};

// Raises ParameterOutOfRange for an unknown level.
const char* EnumerationToString(LogLevel level);

// Compares exactly. Raises InternalError for an unknown text.
LogLevel StringToLogLevel(const std::string& text);

bool LookupCategory(LogCategory& target, const std::string& text);
std::size_t GetCategoriesCount();

// Both raise ParameterOutOfRange when there is no such category.
const char* GetCategoryName(LogCategory category);
const char* GetCategoryName(std::size_t index);

// ---- Filters. ERROR and WARNING are always enabled; INFO and TRACE start disabled. TRACE implies
// INFO: enabling the former enables the latter, and disabling the latter disables the former.

void EnableInfoLevel(bool enabled);
void EnableTraceLevel(bool enabled);

// Whether any category is enabled at that level.
bool IsInfoLevelEnabled();
bool IsTraceLevelEnabled();

// Raises ParameterOutOfRange for a level other than INFO and TRACE.
void SetCategoryEnabled(LogLevel level, LogCategory category, bool enabled);
bool IsCategoryEnabled(LogLevel level, LogCategory category);

// A disabled id silences the local records that carry it, whatever their level.
void SetMessageIdEnabled(const std::string& messageId, bool enabled);
bool IsMessageIdEnabled(const std::string& messageId);

// ---- Plugin mode

// Switches to plugin mode for good, closes the local streams and enables INFO. "context" is the
// host's TessarkPluginContext, which must outlive every record. TRACE records, source positions and
// categories only reach the host when there is a plugin name and the host is at least 1.12.4.
//
// Raises NullPointer for a null context. Raises ParameterOutOfRange for an unreadable host version,
// with the switch already made. No other thread may log during a second call.
void InitializePluginContext(void* context);
void InitializePluginContext(void* context, const std::string& pluginName);

// ---- Local streams. There are none before Initialize(), after Finalize() and in plugin mode; a
// local record then only prints a complaint on the standard error.

// Logs to the standard error, unless there are streams already.
void Initialize();
void Finalize();

// Goes back to the standard error, then reopens the last target file or folder, if any. Meant for
// log rotation.
void Reset();
void Flush();

// The caller keeps the streams alive until they are replaced or finalized. TRACE goes to "info".
void SetErrorWarnInfoLoggingStreams(std::ostream& error, std::ostream& warning, std::ostream& info);

// Discards all that is written to it. Records bound for one do not reach the listeners either.
class NullStream : public std::ostream
{
public:
  NullStream() : std::ostream(nullptr) {}
};

// Appends all levels to the file. Does nothing while there are no streams. Raises CannotWriteFile,
// and keeps the previous streams, when the file cannot be opened.
void SetTargetFile(const std::string& path);

// The same with the file <executable>.log.<date>-<time>.<pid> of an existing folder, and points the
// symbolic link <executable>.log at it. Failing to replace the link raises Boost's
// filesystem_error.
void SetTargetFolder(const std::string& folder);

// ---- Listeners

class ILoggingListener : private boost::noncopyable
{
public:
  virtual ~ILoggingListener() = default;

  // Called for each record written locally, on the record's thread, one record at a time. Must not
  // log, nor change the streams or the listeners. Exceptions are ignored. "messageId" may be null.
  virtual void HandleLog(LogLevel level, LogCategory category, const std::string& pluginName,
                         const char* file, uint32_t line, const std::string& message,
                         const char* messageId) = 0;
};

// Does not keep the listener alive.
void AddLoggingListener(const std::weak_ptr<ILoggingListener>& listener);
void ClearLoggingListeners();

// ---- Thread names. A thread must clear its name before it ends, as its identifier may be reused.

constexpr std::size_t MAX_THREAD_NAME_LENGTH = 16;

// Raises InternalError for a name that is too long. In plugin mode, only tells the host. Otherwise
// answers false, with a line on the standard error, when the thread already has a name or another
// thread has this one.
bool SetCurrentThreadName(const std::string& name);
void ClearCurrentThreadName();

// The name, or else the thread's identifier in hexadecimal, right-aligned in 16 characters. Both
// raise NotImplemented in plugin mode.
std::string GetCurrentThreadName();
bool HasCurrentThreadName();

// Whether local lines show the thread's name. On at first.
void SetThreadNamesEnabled(bool enabled);

// ---- Thread contexts: a stack of texts for each thread, shown before the text of its records.

// Raises ParameterOutOfRange for an empty text.
void PushCurrentThreadContext(const std::string& context);

// Answers false, with a line on the standard error, when the thread has no context.
bool PopCurrentThreadContext();

// Whether records show the contexts. On at first.
void SetThreadContextsEnabled(bool enabled);

// Whether replaying a memento starts with the context "from <name of its thread>". Off at first.
void SetThreadNamesInContextsEnabled(bool enabled);

class ScopedCurrentThreadContextSetter : private boost::noncopyable
{
public:
  explicit ScopedCurrentThreadContextSetter(const std::string& context);
  ~ScopedCurrentThreadContextSetter();
};

// A snapshot of the constructing thread's name and contexts, to carry them into work that another
// thread does on its behalf.
class ThreadContextMemento : private boost::noncopyable
{
public:
  // Pushes the memento's contexts on the current thread for its own lifetime.
  class ScopedSetter : private boost::noncopyable
  {
  public:
    explicit ScopedSetter(const ThreadContextMemento& memento);
    ~ScopedSetter();

  private:
    std::size_t count_;
  };

  ThreadContextMemento();

private:
  std::vector<std::string> context_;
  std::string threadName_;  // Empty when the thread had none.
};

std::unique_ptr<ThreadContextMemento> CreateCurrentThreadContextMemento();

// ---- Records

// The record behind LOG and CLOG. It holds no lock while it collects its text, so the values
// streamed into it may themselves log.
class InternalLogger : private boost::noncopyable
{
public:
  // "pluginName" and "messageId" may be null. "file" and "messageId" are not copied.
  InternalLogger(LogLevel level, LogCategory category, const char* pluginName, const char* file,
                 uint32_t line, const char* messageId);

  // Emits the record. Never throws.
  ~InternalLogger();

  template <typename T>
  std::ostream& operator<<(const T& value)
  {
    return messageStream_ << value;
  }

private:
  LogLevel level_;
  LogCategory category_;
  const char* file_;
  uint32_t line_;
  std::ostringstream messageStream_;
  const char* messageId_;
  std::optional<std::string> prefix_;  // Of the local line. Absent when there will be none.
};
}  // namespace Tessark::Logging

namespace Tessark
{
// Starts and stops local logging and the toolbox. Both arguments are unused.
void InitializeFramework(const std::string& locale, bool loadPrivateDictionary);
void FinalizeFramework();
}  // namespace Tessark
