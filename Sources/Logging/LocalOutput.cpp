#include "Sources/Logging.h"
#include "Sources/Logging/Internals.h"
#include "Sources/MultiThreading/Mutex.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"

#include <boost/filesystem/operations.hpp>

#include <ctime>
#include <fstream>
#include <iostream>

namespace Tessark::Logging
{
namespace
{
struct LoggingStreamsContext
{
  std::ostream* error_ = &std::cerr;
  std::ostream* warning_ = &std::cerr;
  std::ostream* info_ = &std::cerr;
  std::unique_ptr<std::ofstream> file_;  // When set, it is all three streams.
};

TESSARK_LOG_STATE std::ios_base::Init standardStreams_;  // Makes std::cerr usable as early.

// Guards the four objects after it, and is held while a record is written. Whoever holds it must
// not log, nor raise an exception that does.
TESSARK_LOG_STATE Mutex streamsMutex_;
TESSARK_LOG_STATE std::optional<LoggingStreamsContext> streams_;
TESSARK_LOG_STATE std::string logTargetFile_;
TESSARK_LOG_STATE std::string logTargetFolder_;
TESSARK_LOG_STATE std::vector<std::weak_ptr<ILoggingListener>> listeners_;

void ReplaceStreams(LoggingStreamsContext streams)
{
  if (!Internals::IsPluginMode())
  {
    streams_ = std::move(streams);
  }
}

// Always appends: a dated name repeats within a second.
void OpenFile(const std::string& path)
{
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!file->is_open())
  {
    throw TessarkException(ErrorCode_CannotWriteFile);
  }
  std::ostream* stream = file.get();
  ReplaceStreams({stream, stream, stream, std::move(file)});
}

void OpenDatedFile(const boost::filesystem::path& folder)
{
  boost::system::error_code ignored;
  if (!boost::filesystem::is_directory(folder, ignored))
  {
    throw TessarkException(ErrorCode_CannotWriteFile);
  }

  const std::tm now = Internals::ToLocalTime(std::time(nullptr));
  char date[32];
  std::strftime(date, sizeof(date), "%Y%m%d-%H%M%S", &now);
  const std::string link = SystemToolbox::GetPathToExecutable().stem().string() + ".log";
  const std::string file = link + "." + date + "." + std::to_string(SystemToolbox::GetProcessId());

  boost::filesystem::remove(folder / link);
  boost::filesystem::create_symlink(file, folder / link);
  OpenFile((folder / file).string());
}

std::ostream& GetStream(LogLevel level)
{
  switch (level)
  {
    case LogLevel_ERROR:
      return *streams_->error_;

    case LogLevel_WARNING:
      return *streams_->warning_;

    default:
      return *streams_->info_;
  }
}

// In one piece, so that other writers of the same file do not cut the line.
bool TryWriteLine(std::ostream& stream, const std::string& line)
{
  try
  {
    return !(stream << line + "\n" << std::flush).fail();
  }
  catch (...)
  {
    return false;
  }
}

void Notify(ILoggingListener& listener, const Internals::Record& record)
{
  try
  {
    // The engine has no plugin name as long as it is in local mode.
    listener.HandleLog(record.level, record.category, "", record.file, record.line, record.message,
                       record.messageId);
  }
  catch (...)
  {
    // The other listeners must get the record all the same.
  }
}
}  // namespace

void Initialize()
{
  const Mutex::ScopedLock lock(streamsMutex_);
  if (!streams_)
  {
    ReplaceStreams({});
  }
}

void Finalize()
{
  const Mutex::ScopedLock lock(streamsMutex_);
  streams_.reset();
}

void Reset()
{
  const Mutex::ScopedLock lock(streamsMutex_);
  ReplaceStreams({});
  if (streams_ && !logTargetFile_.empty())
  {
    OpenFile(logTargetFile_);
  }
  else if (streams_ && !logTargetFolder_.empty())
  {
    OpenDatedFile(logTargetFolder_);
  }
}

void Flush()
{
  const Mutex::ScopedLock lock(streamsMutex_);
  if (streams_)
  {
    streams_->error_->flush();
    streams_->warning_->flush();
    streams_->info_->flush();
  }
}

void SetErrorWarnInfoLoggingStreams(std::ostream& error, std::ostream& warning, std::ostream& info)
{
  const Mutex::ScopedLock lock(streamsMutex_);
  ReplaceStreams({&error, &warning, &info, nullptr});
}

void SetTargetFile(const std::string& path)
{
  const Mutex::ScopedLock lock(streamsMutex_);
  if (streams_)
  {
    OpenFile(path);
    logTargetFile_ = path;
    logTargetFolder_.clear();
  }
}

void SetTargetFolder(const std::string& folder)
{
  const Mutex::ScopedLock lock(streamsMutex_);
  if (streams_)
  {
    OpenDatedFile(folder);
    logTargetFile_.clear();
    logTargetFolder_ = folder;
  }
}

void AddLoggingListener(const std::weak_ptr<ILoggingListener>& listener)
{
  const Mutex::ScopedLock lock(streamsMutex_);
  listeners_.push_back(listener);
}

void ClearLoggingListeners()
{
  const Mutex::ScopedLock lock(streamsMutex_);
  listeners_.clear();
}

void Internals::WriteLocally(const std::string& prefix, const Record& record)
{
  // Released after the mutex: ours may be the last reference, and a destructor may log.
  std::vector<std::shared_ptr<ILoggingListener>> notified;

  const Mutex::ScopedLock lock(streamsMutex_);
  if (!streams_)
  {
    PrintOnStandardError("ERROR: Trying to log a message after the finalization of the logging "
                         "engine (or did you forgot to initialize it?)");
    return;
  }

  std::ostream& stream = GetStream(record.level);
  if (dynamic_cast<NullStream*>(&stream) != nullptr)
  {
    return;
  }

  const std::string id = record.messageId != nullptr ? record.messageId + std::string(": ") : "";
  if (!TryWriteLine(stream, prefix + id + record.message))
  {
    TryWriteLine(*streams_->error_, "E???? ??:??:??.?????? ] " + record.message);
  }

  for (const std::weak_ptr<ILoggingListener>& listener : listeners_)
  {
    if (const auto& alive = notified.emplace_back(listener.lock()))
    {
      Notify(*alive, record);
    }
  }
}

void Internals::PrintOnStandardError(const std::string& line)
{
  TryWriteLine(std::cerr, line);
}
}  // namespace Tessark::Logging
