/*
 * Checks the names and contexts that the engine keeps for each thread, and how they show in log
 * lines. Names must be unique among threads and have at most 16 characters, whereas contexts form
 * a stack of their own. A memento copies both from one thread so that another can show them.
 * Helper threads are joined at once, so the steps of a test never overlap.
 */
#include "Tests/Sources/Logging/LogTest.h"
#include "Tests/Support/ExpectRaises.h"

#include <iomanip>
#include <pthread.h>
#include <thread>

namespace Tessark::Testing
{
namespace
{
using namespace Logging;
using LogThreads = LogTest;

template <typename Action>
void OnAnotherThread(Action action)
{
  std::thread(action).join();
}

std::string GetSystemName()
{
  // 15 characters and the terminating zero, the most that Linux keeps for a thread.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof(name));
  return name;
}

TEST_F(LogThreads, ANameHasAtMost16Characters)
{
  EXPECT_RAISES(SetCurrentThreadName("0123456789abcdefg"), ErrorCode_InternalError,
                "Thread name can not exceed 16: 0123456789abcdefg");
  EXPECT_TRUE(SetCurrentThreadName("0123456789abcdef"));
  EXPECT_TRUE(HasCurrentThreadName());
  EXPECT_EQ(GetCurrentThreadName(), "0123456789abcdef");
  // The system drops the sixteenth character, while the engine keeps it.
  EXPECT_EQ(GetSystemName(), "0123456789abcde");

  ClearCurrentThreadName();
  std::ostringstream identifier;
  // Without a name, the thread's identifier stands in, in hexadecimal and padded to the same 16
  // characters.
  identifier << std::hex << std::setw(16) << std::this_thread::get_id();
  EXPECT_FALSE(HasCurrentThreadName());
  EXPECT_EQ(GetCurrentThreadName(), identifier.str());
}

TEST_F(LogThreads, ASecondNameAndATakenNameAreRefused)
{
  SetCurrentThreadName("first");
  EXPECT_EQ(CaptureStandardError([] { EXPECT_FALSE(SetCurrentThreadName("second")); }),
            "This thread already has a name or another thread is re-using the same threadId and "
            "you have not called \"ClearCurrentThreadName()\": second\n");
  // Names are returned right-aligned: 11 blanks and 5 letters make 16.
  EXPECT_EQ(GetCurrentThreadName(), "           first");
  EXPECT_EQ(GetSystemName(), "first");

  OnAnotherThread(
      []
      {
        EXPECT_EQ(CaptureStandardError([] { EXPECT_FALSE(SetCurrentThreadName("first")); }),
                  "Another thread already uses this thread name: first\n");
        EXPECT_FALSE(HasCurrentThreadName());
      });
}

TEST_F(LogThreads, ContextsAreAStackOfOneThreadAndIndependentOfItsName)
{
  SetCurrentThreadName("main");
  PushCurrentThreadContext("job");
  {
    const ScopedCurrentThreadContextSetter step("step");
    // The name is cleared while two contexts are set. The records "a" and "c" show that the
    // contexts stay, and "b" that another thread does not have them.
    ClearCurrentThreadName();
    LOG(ERROR) << "a";
    OnAnotherThread([] { LOG(ERROR) << "b"; });
  }
  LOG(ERROR) << "c";
  EXPECT_TRUE(SetCurrentThreadName("main"));
  EXPECT_TRUE(PopCurrentThreadContext());
  EXPECT_RAISES(PushCurrentThreadContext(""), ErrorCode_ParameterOutOfRange);
  LOG(ERROR) << "d";
  EXPECT_EQ(GetLines(), (Texts{"E | job | step | a", "E b", "E | job | c", "E d"}));

  EXPECT_EQ(CaptureStandardError([] { EXPECT_FALSE(PopCurrentThreadContext()); }),
            "Cannot pop from an empty context\n");
  EXPECT_TRUE(HasCurrentThreadName());
}

TEST_F(LogThreads, AMementoCarriesContextsToAnotherThread)
{
  // Taken before there is a name or a context, so it carries neither.
  const ThreadContextMemento anonymous;
  SetCurrentThreadName("caller");
  PushCurrentThreadContext("a");
  const auto named = CreateCurrentThreadContextMemento();
  // The memento holds a copy, so this does not take "a" out of it.
  PopCurrentThreadContext();

  const auto replay = [](const ThreadContextMemento& memento, const char* text)
  {
    // Puts the stored contexts on top of the thread's own and takes them off again at the end of
    // the scope.
    const ThreadContextMemento::ScopedSetter setter(memento);
    LOG(ERROR) << text;
  };
  OnAnotherThread(
      [&]
      {
        const ScopedCurrentThreadContextSetter own("own");
        replay(*named, "default");
        SetThreadNamesInContextsEnabled(true);
        replay(*named, "with caller");
        replay(anonymous, "anonymous");
        SetThreadNamesEnabled(false);
        replay(*named, "names off");
      });
  // The caller's name appears only when both settings are on, and not at all for the memento
  // without a name.
  EXPECT_EQ(GetLines(),
            (Texts{"E | own | a | default", "E | own | from           caller | a | with caller",
                   "E | own | anonymous", "E | own | a | names off"}));
}
}  // namespace
}  // namespace Tessark::Testing
