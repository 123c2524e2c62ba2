#pragma once

#include "Sources/Logging.h"
#include "Tests/Support/CapturedLog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace Tessark::Testing
{
// For tests that read the local log or change the engine's settings, which are restored.
class LogTest : public testing::Test
{
protected:
  using Texts = std::vector<std::string>;

  ~LogTest() override
  {
    Logging::EnableInfoLevel(false);
    Logging::ClearLoggingListeners();
    Logging::ClearCurrentThreadName();
    Logging::SetThreadNamesEnabled(true);
    Logging::SetThreadContextsEnabled(true);
    Logging::SetThreadNamesInContextsEnabled(false);
  }

  // For each line, the level's letter, a blank and what follows the source position.
  static Texts Summarize(const std::string& log)
  {
    Texts texts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
      texts.push_back(line.front() + line.substr(line.find("] ") + 1));
    }
    return texts;
  }

  Texts GetLines() const { return Summarize(log_.GetText()); }

  CapturedLog log_;
};

// What the action prints on the process's standard error.
template <typename Action>
std::string CaptureStandardError(Action action)
{
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}
}  // namespace Tessark::Testing
