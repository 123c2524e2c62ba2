/*
 * Runs real child processes and reads /proc to check how SystemToolbox launches commands, reports
 * their failures and describes the current process. Most failures are recognized by the raw wait
 * status at the end of the message. Signal handlers and environment variables belong to the whole
 * process, so the tests change them through scoped helpers.
 */
#include "Sources/SystemToolbox.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"
#include "Tests/Support/ScopedSignalHandler.h"
#include "Tests/Support/ScopedVariable.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>

namespace Tessark
{
namespace
{
const std::string FAILED = "System command failed with status code ";

TEST(SystemCommand, PassesItsArgumentsWithoutAShell)
{
  const Testing::TemporaryFolder folder;
  SystemToolbox::ExecuteSystemCommand("touch", {folder / "a b;$c", folder / "*"});
  EXPECT_TRUE(std::filesystem::exists(folder / "a b;$c"));
  EXPECT_TRUE(std::filesystem::exists(folder / "*"));
}

TEST(SystemCommand, RaisesWithTheWaitStatusOfAFailure)
{
  // A wait status holds the exit code in its second byte and a fatal signal in its low bits: exit
  // 3 gives 3 * 256 = 768, and SIGKILL gives 9.
  EXPECT_RAISES(SystemToolbox::ExecuteSystemCommand("sh", {"-c", "exit 3"}),
                ErrorCode_SystemCommand, FAILED + "768");
  EXPECT_RAISES(SystemToolbox::ExecuteSystemCommand("sh", {"-c", "kill -9 $$"}),
                ErrorCode_SystemCommand, FAILED + "9");
  // A program that cannot be started looks like a child that exits with 1, as 1 * 256 = 256.
  EXPECT_RAISES(SystemToolbox::ExecuteSystemCommand("no-such-program", {}), ErrorCode_SystemCommand,
                FAILED + "256");
}

TEST(SystemCommand, GoesOnWaitingAfterASignal)
{
  const Testing::TemporaryFolder folder;
  // Static, because a lambda that serves as a signal handler cannot capture; it must be filled
  // before the handler is installed.
  static std::string handled;
  handled = folder / "handled";
  const Testing::ScopedSignalHandler handler(SIGUSR1, [](int) { mkdir(handled.c_str(), 0700); });

  // The child signals once its parent sleeps, and exits only after that was handled.
  const char* script = "until grep -q '^State:.S' /proc/$PPID/status; do :; done;"
                       "kill -USR1 $PPID; until [ -d \"$0\" ]; do :; done; exit 3";
  // sh takes the first argument after the script as $0, which is how the script learns the path.
  EXPECT_RAISES(SystemToolbox::ExecuteSystemCommand("sh", {"-c", script, handled}),
                ErrorCode_SystemCommand, FAILED + "768");
}

TEST(SystemCommand, AnUnknownOutcomeIsAFailure)
{
  // The system then discards the status of every child.
  const Testing::ScopedSignalHandler ignored(SIGCHLD, SIG_IGN);
  EXPECT_RAISES(SystemToolbox::ExecuteSystemCommand("false", {}), ErrorCode_SystemCommand,
                "Cannot wait for a child process");
}

TEST(SystemProcess, SplitsTheEnvironmentAtTheFirstEqualSign)
{
  const Testing::ScopedVariable pair("TESSARK_PAIR", "a=b"), empty("TESSARK_EMPTY", "");
  std::map<std::string, std::string> env{{"stale", ""}};
  SystemToolbox::GetEnvironmentVariables(env);
  EXPECT_EQ(env.at("TESSARK_PAIR"), "a=b");
  EXPECT_EQ(env.at("TESSARK_EMPTY"), "");
  EXPECT_EQ(env.count("stale"), 0u);
}

TEST(SystemProcess, KnowsItself)
{
  const std::string process = "/proc/" + std::to_string(SystemToolbox::GetProcessId());
  // This link leads to the running program, so a wrong process identifier would give another path
  // or fail.
  const std::filesystem::path executable = std::filesystem::canonical(process + "/exe");
  EXPECT_EQ(SystemToolbox::GetPathToExecutable().string(), executable.string());
  EXPECT_EQ(SystemToolbox::GetDirectoryOfExecutable().string(), executable.parent_path().string());
  EXPECT_GE(SystemToolbox::GetHardwareConcurrency(), 1u);
}
}  // namespace
}  // namespace Tessark
