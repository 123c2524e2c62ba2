/*
 * Turns the plugin's logging and thread-name calls into entries stored in memory. The constructor
 * registers callbacks that capture this log's address, so the log must outlive every call made
 * through the table. Readers get copies made under the mutex, so a test can walk through them
 * while plugin threads go on logging.
 */
#include "Tests/Host/HostLog.h"

#include <utility>

namespace Tessark::Testing
{
namespace
{
// The parameter record of SERVICE_LOG_MESSAGE. The service reads the caller's memory through this
// type, so the order and types of the fields are part of the interface.
struct LogMessage
{
  const char* message;
  const char* plugin;
  const char* file;
  uint32_t line;
  uint32_t category;
  HostLogLevel level;
};

constexpr std::pair<_TessarkPluginService, HostLogLevel> PLAIN_SERVICES[] = {
    {_TessarkPluginService_LogError, HostLogLevel::Error},
    {_TessarkPluginService_LogWarning, HostLogLevel::Warning},
    {_TessarkPluginService_LogInfo, HostLogLevel::Info},
};
}  // namespace

HostLog::HostLog(ServiceTable& services, bool keepRecords) : keepRecords_(keepRecords)
{
  for (const auto& plain : PLAIN_SERVICES)
  {
    services.ServeText(plain.first,
                       [this, plain](const char* text) {
                         Add({plain.first, plain.second, text});
                       });
  }
  services.Serve<LogMessage>(
      SERVICE_LOG_MESSAGE,
      [this](const auto& p) {
        Add({SERVICE_LOG_MESSAGE, p.level, p.message, p.plugin, p.file, p.line, p.category});
      });
  services.ServeText(SERVICE_SET_CURRENT_THREAD_NAME,
                     [this](const char* name) { AddThreadName(name); });
  // Clearing is stored as an empty optional, so setting "a" and then clearing leaves two entries:
  // "a", then nullopt.
  services.ServeText(SERVICE_CLEAR_CURRENT_THREAD_NAME,
                     [this](const char*) { AddThreadName(std::nullopt); });
}

std::vector<LogRecord> HostLog::GetRecords() const
{
  const std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> HostLog::GetTexts(std::optional<HostLogLevel> level) const
{
  std::vector<std::string> texts;
  // GetRecords() locks and copies. Holding the mutex here as well would deadlock, since std::mutex
  // is not recursive.
  for (const LogRecord& record : GetRecords())
  {
    if (!level || record.level == *level)
    {
      texts.push_back(record.text);
    }
  }
  return texts;
}

std::vector<std::optional<std::string>> HostLog::GetThreadNames() const
{
  const std::lock_guard lock(mutex_);
  return threadNames_;
}

void HostLog::Clear()
{
  const std::lock_guard lock(mutex_);
  records_.clear();
  threadNames_.clear();
}

void HostLog::Add(LogRecord record)
{
  // Constant after construction, so it is read without the lock. Thread names are kept whatever
  // its value.
  if (keepRecords_)
  {
    const std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
  }
}

void HostLog::AddThreadName(std::optional<std::string> name)
{
  const std::lock_guard lock(mutex_);
  threadNames_.push_back(std::move(name));
}
}  // namespace Tessark::Testing
