/*
 * Checks what the engine writes when it logs by itself: the layout of a line, the choice among
 * streams, files and folders, and the delivery to listeners. Most tests redirect the output, log a
 * few records and reduce the result to level letters and texts, because times and source positions
 * vary. Others provoke failures, such as streams that cannot be written or listeners that throw,
 * and check that the remaining outputs still get the record. The fixture removes the listeners and
 * restores the names and contexts settings after each test.
 */
#include "Tests/Sources/Logging/LogTest.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace Tessark::Testing
{
namespace
{
using namespace Logging;
using testing::_;
using testing::MatchesRegex;
using testing::StrEq;
using LocalLog = LogTest;

class MockListener : public ILoggingListener
{
public:
  MOCK_METHOD(void, HandleLog,
              (LogLevel, LogCategory, const std::string&, const char*, uint32_t, const std::string&,
               const char*),
              (override));
};

// Registers a strict mock, for which a call without an expectation is a failure. The engine does
// not keep the listener alive, so the caller must hold the returned pointer for as long as records
// should arrive.
std::shared_ptr<MockListener> AddListener()
{
  auto listener = std::make_shared<testing::StrictMock<MockListener>>();
  AddLoggingListener(listener);
  return listener;
}

TEST_F(LocalLog, ALineTellsWhenWhoAndWhere)
{
  EnableInfoLevel(true);
  SetCurrentThreadName("worker");
  const ScopedCurrentThreadContextSetter job("job");
  // The folders of the path are dropped from the line, and the plugin's name is put before the
  // file name.
  InternalLogger(LogLevel_INFO, LogCategory_HTTP, "gdcm", "a/b/File.cpp", 12, "W001") << "n=" << 3;
  SetThreadNamesEnabled(false);
  SetThreadContextsEnabled(false);
  InternalLogger(LogLevel_WARNING, LogCategory_HTTP, nullptr, "File.cpp", 13, nullptr) << "bare";

  // Month, day, time and microseconds. The seconds may start with 6 to admit a leap second.
  const std::string time = "(0[1-9]|1[0-2])[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9][.][0-9]{6}";
  // The name is padded to 16 characters: 10 blanks before "worker", plus the one after the time,
  // make 11. The warning shows no category, unlike the info record.
  EXPECT_THAT(log_.GetText(),
              MatchesRegex("I" + time +
                           " {11}worker gdcm:/File.cpp:12] [|] job [|] [(]http[)] W001: n=3\n" +
                           "W" + time + " File.cpp:13] bare\n"));
}

TEST_F(LocalLog, EachLevelHasItsStream)
{
  std::ostringstream error, warning, info;
  SetErrorWarnInfoLoggingStreams(error, warning, info);
  Initialize();  // Leaves them in place.
  EnableTraceLevel(true);
  LOG(ERROR) << "a";
  LOG(WARNING) << "b";
  LOG(INFO) << "c";
  LOG(TRACE) << "d";
  EXPECT_EQ(Summarize(error.str()), Texts{"E a"});
  EXPECT_EQ(Summarize(warning.str()), Texts{"W b"});
  // Trace has no stream of its own and shares the one for info.
  EXPECT_EQ(Summarize(info.str()), (Texts{"I c", "T d"}));
}

TEST_F(LocalLog, FlushReachesAllThreeStreams)
{
  const TemporaryFolder folder;
  std::ofstream error(folder / "e"), warning(folder / "w"), info(folder / "i");
  SetErrorWarnInfoLoggingStreams(error, warning, info);
  // These digits are written past the engine and stay in the streams' buffers. As the files are
  // read while the streams are still open, only Flush() can have brought them there.
  error << 1;
  warning << 2;
  info << 3;
  Flush();
  EXPECT_EQ(ReadBytes(folder / "e") + ReadBytes(folder / "w") + ReadBytes(folder / "i"), "123");
}

TEST_F(LocalLog, FallsBackOnTheErrorStreamAndNeverThrows)
{
  std::ostringstream error;
  // Neither stream has a file, so writing to it fails. The second one also throws, since a failed
  // write sets badbit.
  std::ofstream failing, throwing;
  throwing.exceptions(std::ios::badbit);
  SetErrorWarnInfoLoggingStreams(error, failing, throwing);
  EnableInfoLevel(true);
  LOG(WARNING) << "a";
  LOG(INFO) << "b";
  // The fallback lines begin with E and a time of question marks, whatever the level of the record
  // was.
  EXPECT_EQ(error.str(), "E???? ??:??:??.?????? ] a\nE???? ??:??:??.?????? ] b\n");

  SetErrorWarnInfoLoggingStreams(throwing, throwing, throwing);
  // Here the fallback throws as well. The record is lost, but the caller must not notice.
  EXPECT_NO_THROW(LOG(ERROR) << "lost");
}

TEST_F(LocalLog, WritesToTheStandardErrorOnlyWhileTheFrameworkRuns)
{
  const TemporaryFolder folder;
  FinalizeFramework();
  // With the framework finalized, these calls must not create files, which is checked by the empty
  // folder below.
  SetTargetFile(folder / "log");
  SetTargetFolder(folder.GetPath());
  Flush();
  EXPECT_EQ(CaptureStandardError([] { LOG(ERROR) << "a"; }),
            "ERROR: Trying to log a message after the finalization of the logging engine (or did "
            "you forgot to initialize it?)\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));

  InitializeFramework("", false);
  EXPECT_EQ(Summarize(CaptureStandardError([] { LOG(ERROR) << "b"; })), Texts{"E b"});
}

TEST_F(LocalLog, AStreamedValueMayRaiseALoggedException)
{
  // The exception logs itself when constructed, while the outer record is still being put
  // together. Unwinding then completes the outer record, so its line comes second. A lock held
  // while values are streamed would block here. The comma and 0 give the operand a type that can
  // be streamed.
  EXPECT_RAISES(LOG(WARNING) << "outer" << (throw TessarkException(ErrorCode_Timeout, "inner"), 0),
                ErrorCode_Timeout);
  EXPECT_EQ(GetLines(), (Texts{"E Timeout: inner", "W outer"}));
}

TEST_F(LocalLog, LinesOfManyThreadsComeOutWhole)
{
  constexpr int ROUNDS = 200;
  const TemporaryFolder folder;
  SetTargetFile(folder / "log");

  std::map<std::string, int> expected;
  std::vector<std::thread> threads;
  for (char letter = 'a'; letter <= 'h'; letter++)
  {
    const std::string name(3, letter);
    // Each of the 8 threads writes 200 lines of both kinds, 3200 in all.
    expected["W | " + name + " | one " + name + " two"] = ROUNDS;
    expected["E | " + name + " | Timeout: " + name] = ROUNDS;
    threads.emplace_back(
        [name]
        {
          for (int i = 0; i < ROUNDS; i++)
          {
            const ScopedCurrentThreadContextSetter context(name);
            LOG(WARNING) << "one " << name << " two";
            // Constructing the exception is enough to log the error line.
            const TessarkException logged(ErrorCode_Timeout, name);
            // Each thread reopens the file 4 times, at rounds 0, 50, 100 and 150, while the others
            // go on writing.
            if (i % 50 == 0)
            {
              Reset();
            }
          }
        });
  }
  for (std::thread& thread : threads)
  {
    thread.join();
  }

  std::map<std::string, int> counts;
  for (const std::string& line : Summarize(ReadBytes(folder / "log")))
  {
    counts[line]++;
  }
  // A torn line would show up as an extra key, and a lost one as a lower count.
  EXPECT_EQ(counts, expected);
}

TEST_F(LocalLog, AFileIsAppendedToAndReopenedAfterRotation)
{
  const TemporaryFolder folder;
  // Short, but with the "] " at which Summarize() cuts: it keeps W and " earlier".
  WriteBytes(folder / "log", "W] earlier\n");
  SetTargetFile(folder / "log");
  EXPECT_RAISES(SetTargetFile(folder / "missing/log"), ErrorCode_CannotWriteFile);
  EXPECT_RAISES(SetTargetFolder(folder / "missing"), ErrorCode_CannotWriteFile);
  EXPECT_RAISES(SetTargetFolder(folder / "log"), ErrorCode_CannotWriteFile);
  // The three refused targets must have left the current file in use, since this record is
  // expected in it.
  LOG(ERROR) << "before";

  std::filesystem::rename(folder / "log", folder / "log.1");
  // An open file follows its renaming, so the engine would go on writing to log.1 until it opens
  // the path again.
  Reset();
  LOG(WARNING) << "after";
  EXPECT_EQ(Summarize(ReadBytes(folder / "log.1")), (Texts{"W earlier", "E before"}));
  EXPECT_EQ(Summarize(ReadBytes(folder / "log")), Texts{"W after"});
}

TEST_F(LocalLog, AFolderGetsDatedFilesThatAreNeverTruncated)
{
  const TemporaryFolder folder;
  const std::string link = folder / "FoundationTests.log";
  SetTargetFile(folder / "superseded");
  SetTargetFolder(folder.GetPath());
  LOG(WARNING) << 1;
  Reset();
  LOG(WARNING) << 2;
  SetTargetFolder(folder.GetPath());
  LOG(WARNING) << 3;

  // The link holds a bare file name without the folder: program, date, time and process id.
  EXPECT_THAT(
      std::filesystem::read_symlink(link).string(),
      MatchesRegex("FoundationTests[.]log[.]2[0-9]{7}-[0-9]{6}[.]" + std::to_string(getpid())));
  // The link must have moved to the latest file, which ends with the last record even if all three
  // share one file.
  EXPECT_THAT(ReadBytes(link), testing::EndsWith("] 3\n"));

  // There are several files if a new second has begun meanwhile.
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(folder.GetPath()))
  {
    // The link is skipped, or the file it points to would be counted twice.
    all += entry.is_symlink() ? "" : ReadBytes(entry.path());
  }
  EXPECT_THAT(Summarize(all), testing::UnorderedElementsAre("W 1", "W 2", "W 3"));
  EXPECT_EQ(ReadBytes(folder / "superseded"), "");
}

TEST_F(LocalLog, EveryLivingListenerGetsTheRecordEvenIfOneThrows)
{
  // The returned pointer is a temporary and the only owner, so the listener dies at the end of
  // this statement.
  const std::weak_ptr<MockListener> gone = AddListener();
  EXPECT_TRUE(gone.expired());
  const auto first = AddListener();
  const auto second = AddListener();
  // An int is thrown, so catching only std::exception in the engine would not do.
  EXPECT_CALL(*first, HandleLog).WillOnce(testing::Throw(42));
  // The null plugin arrives as an empty string, and the path keeps its folder, unlike in a written
  // line.
  EXPECT_CALL(*second, HandleLog(LogLevel_WARNING, LogCategory_JOBS, "", StrEq("a/File.cpp"), 7,
                                 "text", StrEq("W001")));
  InternalLogger(LogLevel_WARNING, LogCategory_JOBS, nullptr, "a/File.cpp", 7, "W001") << "text";

  ClearLoggingListeners();
  // Both mocks are strict and have used up their expectations, so a call now would fail the test.
  LOG(ERROR) << "unheard";
}

TEST_F(LocalLog, SilencedRecordsReachNoListener)
{
  std::ostringstream error;
  NullStream nowhere;
  SetErrorWarnInfoLoggingStreams(error, nowhere, error);
  const auto listener = AddListener();
  EXPECT_CALL(*listener, HandleLog(_, _, _, _, _, "heard", _));

  LOG(WARNING) << "bound for the null stream";
  LOG(INFO) << "of a disabled level";
  // The order matters beyond this test: the id ends up enabled, and the fixture does not restore
  // ids.
  for (bool enabled : {false, true})
  {
    SetMessageIdEnabled("E001", enabled);
    InternalLogger(LogLevel_ERROR, LogCategory_GENERIC, nullptr, "", 1, "E001")
        << (enabled ? "heard" : "with a disabled id");
  }
  EXPECT_EQ(Summarize(error.str()), Texts{"E E001: heard"});
}
}  // namespace
}  // namespace Tessark::Testing
