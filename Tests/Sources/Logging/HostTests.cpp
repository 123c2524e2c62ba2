/*
 * Checks how logging behaves once the engine runs inside a plugin and hands its records to a host.
 * Each scenario runs in a child process against a substitute host of a given version, which notes
 * the services called and the records received. The scenario initializes the plugin context, logs,
 * and compares what the host noted. Failed expectations in the child reach the parent only through
 * its standard error and its exit code.
 */
#include "Sources/Logging.h"
#include "Tests/Host/SubstituteHost.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

namespace Tessark::Testing
{
namespace
{
using namespace Logging;
using testing::ElementsAre;

// Ends the child process. The parent cannot see the child's expectations, so the failures are
// printed on the standard error and condensed into the exit code. Since std::exit() does not
// unwind the stack, the host that the caller created is not destroyed.
[[noreturn]] void ExitWithTheVerdict()
{
  const testing::TestResult& result =
      *testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result.total_part_count(); i++)
  {
    std::cerr << result.GetTestPartResult(i);
  }
  std::exit(result.Failed() ? EXIT_FAILURE : EXIT_SUCCESS);
}

// Plugin mode cannot be left, so each scenario gets a new process, and a host of that version.
template <typename Scenario>
void WithHost(const std::string& version, Scenario scenario)
{
  // In this style the child starts the test program afresh and runs the test up to this point,
  // instead of going on from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The empty pattern matches whatever the child prints, so only the exit code decides.
  EXPECT_EXIT(
      {
        SubstituteHost host({version});
        scenario(host);
        ExitWithTheVerdict();
      },
      testing::ExitedWithCode(EXIT_SUCCESS), "")
      << "Host version " << version;
}

void LogAtEveryLevel()
{
  LOG(ERROR) << "e";
  LOG(WARNING) << "w";
  CLOG(INFO, HTTP) << "i";
  CLOG(TRACE, LUA) << "t";
}

// "<service> <text>" for each record.
std::vector<std::string> GetServicesAndTexts(const SubstituteHost& host)
{
  std::vector<std::string> lines;
  for (const LogRecord& record : host.GetLog())
  {
    lines.push_back(std::to_string(record.service) + " " + record.text);
  }
  return lines;
}

TEST(PluginLog, ARecentHostGetsEveryRecordWithItsOrigin)
{
  WithHost("1.12.4",
           [](SubstituteHost& host)
           {
             // Captures the local output, to show at the end that nothing was written there.
             const CapturedLog local;
             InitializePluginContext(host.GetContext(), "gdcm");
             // The next statement computes this record's line as __LINE__ - 1, so the two must
             // stay on adjacent lines.
             CLOG(WARNING, DICOM) << "abc" << 1;
             const uint32_t line = __LINE__ - 1;
             // 45 is the service that takes the full origin. The final 16 is the bit of the dicom
             // category, 1 << 4.
             EXPECT_THAT(host.GetLog(),
                         ElementsAre(testing::FieldsAre(45, HostLogLevel::Warning, "abc1", "gdcm",
                                                        __FILE__, line, 16)));

             host.ClearLog();
             LogAtEveryLevel();
             // No level was enabled here, yet info and trace arrive too: in plugin mode the
             // filtering is left to the host.
             EXPECT_THAT(GetServicesAndTexts(host), ElementsAre("45 e", "45 w", "45 i", "45 t"));
             EXPECT_THAT(host.GetLogTexts(HostLogLevel::Trace), ElementsAre("t"));
             EXPECT_EQ(local.GetText(), "");
           });
}

TEST(PluginLog, AnOldHostOrANamelessPluginUsesThePlainServices)
{
  const auto expectPlainServices = [](const SubstituteHost& host)
  {
    LogAtEveryLevel();
    // The plain services have one number for each of error, warning and info. The trace record has
    // no counterpart among them and does not arrive.
    EXPECT_THAT(GetServicesAndTexts(host), ElementsAre("3 e", "2 w", "1 i"));
  };
  WithHost("1.12.3",
           [&](SubstituteHost& host)
           {
             InitializePluginContext(host.GetContext(), "gdcm");
             expectPlainServices(host);
           });
  // This version does offer the detailed service, so it is the missing plugin name that leads to
  // the plain ones.
  WithHost("mainline",
           [&](SubstituteHost& host)
           {
             InitializePluginContext(host.GetContext());
             expectPlainServices(host);
           });
}

TEST(PluginLog, TheMasksOnlyDecideWhichRecordsShowTheContexts)
{
  WithHost("mainline",
           [](SubstituteHost& host)
           {
             InitializePluginContext(host.GetContext(), "gdcm");
             // The context is set after the switch to plugin mode and belongs to this thread until
             // the scenario ends.
             const ScopedCurrentThreadContextSetter job("job");
             SetCategoryEnabled(LogLevel_TRACE, LogCategory_LUA, true);
             LogAtEveryLevel();
             SetCategoryEnabled(LogLevel_INFO, LogCategory_HTTP, false);
             CLOG(INFO, HTTP) << "disabled";
             // The trace record goes without the context although its category is enabled. The
             // info record loses it once HTTP is disabled for info, but is still delivered.
             EXPECT_THAT(host.GetLogTexts(),
                         ElementsAre("| job | e", "| job | w", "| job | i", "t", "disabled"));
           });
}

TEST(PluginLog, ABadContextIsRefusedAndTheHostIsToldWhy)
{
  WithHost("abc",
           [](SubstituteHost& host)
           {
             EXPECT_RAISES(InitializePluginContext(nullptr), ErrorCode_NullPointer);
             EXPECT_RAISES(InitializePluginContext(host.GetContext(), "gdcm"),
                           ErrorCode_ParameterOutOfRange);
             // Only the second failure is listed, since the first call had no host to tell. The
             // message comes through the plain error service, although a plugin name was given.
             EXPECT_THAT(GetServicesAndTexts(host),
                         ElementsAre("3 Parameter out of range: Not a valid version: abc"));
           });
}

TEST(PluginLog, ThreadNamesAreLeftToTheHost)
{
  for (const std::string version : {"1.12.9", "1.13.0"})
  {
    WithHost(version,
             [&](SubstituteHost& host)
             {
               InitializePluginContext(host.GetContext(), "gdcm");
               EXPECT_TRUE(SetCurrentThreadName("worker"));
               EXPECT_THAT(host.GetThreadNames(), ElementsAre("worker"));
               EXPECT_RAISES(GetCurrentThreadName(), ErrorCode_NotImplemented);
               EXPECT_RAISES(HasCurrentThreadName(), ErrorCode_NotImplemented);
               ClearCurrentThreadName();
               // The comparison yields 0 or 1, the expected number of calls: 1.12.9 must not be
               // asked for this service, and clearing the name there has no effect and raises
               // nothing.
               EXPECT_EQ(host.CountCalls(SERVICE_CLEAR_CURRENT_THREAD_NAME), version == "1.13.0");
             });
  }
}

TEST(PluginLog, LocalStreamsDoNotComeBack)
{
  WithHost("mainline",
           [](SubstituteHost& host)
           {
             const TemporaryFolder folder;
             SetTargetFile(folder / "log");
             InitializePluginContext(host.GetContext(), "gdcm");
             // The file was created before the switch to plugin mode. With it gone, whatever is in
             // the folder at the end must come from the calls below.
             std::filesystem::remove(folder / "log");
             Initialize();
             Reset();
             SetTargetFolder(folder.GetPath());
             EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));
           });
}

TEST(PluginLog, ARecordInTheHostDoesNotHoldUpOtherThreads)
{
  WithHost("1.12.3",
           [](SubstituteHost& host)
           {
             InitializePluginContext(host.GetContext(), "gdcm");
             const auto logWithContext = []
             {
               const ScopedCurrentThreadContextSetter context("other");
               LOG(WARNING) << "overtakes";
             };
             // The hook runs inside the host's error service and waits for another thread that
             // sets a context and logs. If the engine held a lock during the call to the host,
             // both threads would wait forever. The other record is a warning, so it does not
             // enter this hook again.
             host.SetHook(_TessarkPluginService_LogError, [&](const void*)
                          { std::async(std::launch::async, logWithContext).get(); });
             LOG(ERROR) << "slow";
             EXPECT_THAT(host.GetLogTexts(), ElementsAre("| other | overtakes", "slow"));
           });
}
}  // namespace
}  // namespace Tessark::Testing
