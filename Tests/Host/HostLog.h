/*
 * Declares a log that collects what a plugin reports through the host's services, for tests to
 * read back. It fills itself through callbacks that its constructor adds to a ServiceTable;
 * afterwards the getters return copies, and Clear() empties both lists.
 */
#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/ServiceTable.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tessark::Testing
{
// Services of hosts that are newer than TessarkCPlugin.h.
constexpr auto SERVICE_SET_CURRENT_THREAD_NAME = static_cast<_TessarkPluginService>(44);
constexpr auto SERVICE_LOG_MESSAGE = static_cast<_TessarkPluginService>(45);
constexpr auto SERVICE_CLEAR_CURRENT_THREAD_NAME = static_cast<_TessarkPluginService>(64);

// The numbers matter: a level arrives as a raw value inside the plugin's message record, and the
// driver uses it as an index into its table of prefixes.
enum class HostLogLevel : uint32_t
{
  Error = 0,
  Warning = 1,
  Info = 2,
  Trace = 3
};

struct LogRecord
{
  _TessarkPluginService service;
  HostLogLevel level;
  std::string text;

  // Only SERVICE_LOG_MESSAGE tells these.
  std::string plugin = {};
  std::string file = {};
  uint32_t line = 0;
  uint32_t category = 0;
};

// The log and thread-name services. Thread-safe.
class HostLog : private boost::noncopyable
{
public:
  // With `keepRecords` false, messages are accepted but dropped.
  HostLog(ServiceTable& services, bool keepRecords);

  std::vector<LogRecord> GetRecords() const;
  // Without a level, returns the texts of all levels, in the order they were logged.
  std::vector<std::string> GetTexts(std::optional<HostLogLevel> level) const;
  std::vector<std::optional<std::string>> GetThreadNames() const;
  void Clear();

private:
  void Add(LogRecord record);
  void AddThreadName(std::optional<std::string> name);

  const bool keepRecords_;
  mutable std::mutex mutex_;  // Guards records_ and threadNames_.
  std::vector<LogRecord> records_;
  std::vector<std::optional<std::string>> threadNames_;
};
}  // namespace Tessark::Testing
