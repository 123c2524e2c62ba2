/*
 * Checks the switches that decide which records reach the log: levels, categories and single
 * message ids. The tests change settings shared by the whole process, write records and compare
 * the lines in the fixture's captured log. The fixture turns the info level off afterwards, and
 * trace with it, so a test may leave levels enabled. One setting is made while globals are
 * constructed and read back by the first test.
 */
#include "Tests/Sources/Logging/LogTest.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

#include <future>

namespace Tessark::Testing
{
namespace
{
using namespace Logging;
using LogFilters = LogTest;

// This file is linked before the engine, whose globals would by default be built after this one.
const struct EarlyGlobal
{
  EarlyGlobal() { SetMessageIdEnabled("early", false); }
} EARLY_GLOBAL;

TEST_F(LogFilters, CanBeSetWhileTheProgramLoads)
{
  EXPECT_FALSE(IsMessageIdEnabled("early"));
}

TEST_F(LogFilters, LevelsAndCategoriesHaveNames)
{
  int number = 0;
  for (const char* name : {"ERROR", "WARNING", "INFO", "TRACE"})
  {
    EXPECT_EQ(StringToLogLevel(name), number);
    EXPECT_STREQ(EnumerationToString(static_cast<LogLevel>(number++)), name);
  }
  EXPECT_RAISES(EnumerationToString(static_cast<LogLevel>(4)), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(StringToLogLevel("info"), ErrorCode_InternalError);
  EXPECT_THAT(log_.GetText(),
              testing::HasSubstr("ErrorCode_InternalError triggered from Logging.cpp:"));

  std::size_t index = 0;
  LogCategory category;
  for (const char* name : {"generic", "plugins", "http", "sqlite", "dicom", "jobs", "lua"})
  {
    ASSERT_TRUE(LookupCategory(category, name));
    // Each category is a single bit, in the order of this list: sqlite, at index 3, is 1 << 3 = 8.
    EXPECT_EQ(category, 1 << index);
    EXPECT_STREQ(GetCategoryName(category), name);
    EXPECT_STREQ(GetCategoryName(index++), name);
  }
  EXPECT_EQ(GetCategoriesCount(), 7u);
  EXPECT_FALSE(LookupCategory(category, "HTTP"));
  EXPECT_RAISES(GetCategoryName(7u), ErrorCode_ParameterOutOfRange);
  // 3 joins the bits of generic and plugins, so it names no single category.
  EXPECT_RAISES(GetCategoryName(static_cast<LogCategory>(3)), ErrorCode_ParameterOutOfRange);
}

TEST_F(LogFilters, TraceImpliesInfo)
{
  const auto enabled = []
  { return std::string(IsInfoLevelEnabled() ? "I" : "") + (IsTraceLevelEnabled() ? "T" : ""); };
  EXPECT_EQ(enabled(), "");
  EnableTraceLevel(true);
  EXPECT_EQ(enabled(), "IT");
  EnableTraceLevel(false);
  EXPECT_EQ(enabled(), "I");
  EnableTraceLevel(true);
  EnableInfoLevel(false);
  EXPECT_EQ(enabled(), "");

  SetCategoryEnabled(LogLevel_TRACE, LogCategory_HTTP, true);
  // One category is enough for a level to count as enabled, and enabling its trace brings its info
  // along.
  EXPECT_EQ(enabled(), "IT");
  SetCategoryEnabled(LogLevel_INFO, LogCategory_HTTP, false);
  EXPECT_EQ(enabled(), "");
  EXPECT_RAISES(SetCategoryEnabled(LogLevel_WARNING, LogCategory_HTTP, false),
                ErrorCode_ParameterOutOfRange,
                "Can only modify the parameters of the INFO and TRACE levels");
}

TEST_F(LogFilters, OnlyEnabledCategoriesAreWritten)
{
  SetCategoryEnabled(LogLevel_INFO, LogCategory_GENERIC, true);
  SetCategoryEnabled(LogLevel_TRACE, LogCategory_HTTP, true);
  CLOG(ERROR, JOBS) << 1;
  CLOG(WARNING, JOBS) << 2;
  CLOG(INFO, JOBS) << "filtered";
  LOG(INFO) << 3;
  LOG(TRACE) << "filtered";
  CLOG(INFO, HTTP) << 4;
  CLOG(TRACE, HTTP) << 5;
  // 4 is one past TRACE. Such a record is dropped even though its category is enabled for both
  // info and trace.
  InternalLogger(static_cast<LogLevel>(4), LogCategory_HTTP, nullptr, "", 1, nullptr) << "filtered";
  EXPECT_EQ(GetLines(), (Texts{"E 1", "W 2", "I 3", "I (http) 4", "T (http) 5"}));
}

TEST_F(LogFilters, ThreadsDoNotUndoEachOthersChanges)
{
  const auto toggle = [](LogCategory category)
  {
    for (int i = 0; i < 20000; i++)
    {
      const bool enabled = i % 2 == 0;
      // Both threads change bits of the same level. If reading and writing back were not one step,
      // a thread could restore the other's old bit and the next assertion would fail.
      SetCategoryEnabled(LogLevel_TRACE, category, enabled);
      ASSERT_EQ(IsCategoryEnabled(LogLevel_TRACE, category), enabled);
    }
  };
  // The future's destructor waits for the thread, so no toggling outlasts the test body.
  const std::future<void> other = std::async(std::launch::async, toggle, LogCategory_HTTP);
  toggle(LogCategory_JOBS);
}
}  // namespace
}  // namespace Tessark::Testing
