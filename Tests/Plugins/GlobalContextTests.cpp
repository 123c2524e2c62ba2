/*
 * Checks the single context through which the wrappers reach their host: how it is stored and
 * reset, and what logging, destructors and failed services do with or without it. The tests on the
 * fixture start with the context of its host already stored. The plain tests on versions start
 * without one, and the last of them stores and resets its own.
 */
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/CapturedLog.h"

namespace TessarkPlugins
{
namespace
{
using GlobalContext = WrapperTest;

TEST_F(GlobalContext, IsStoredOnceUntilReset)
{
  SubstituteHost other;
  EXPECT_RAISES(SetGlobalContext(nullptr), ErrorCode_NullPointer);
  // A second context is refused while one is stored, and the first stays in place. Only a reset
  // makes room for another.
  EXPECT_RAISES(SetGlobalContext(other.GetContext(), "name"), ErrorCode_BadSequenceOfCalls);
  EXPECT_EQ(GetGlobalContext(), host_.GetContext());

  ResetGlobalContext();
  EXPECT_FALSE(HasGlobalContext());
  EXPECT_RAISES(GetGlobalContext(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(SetRootUri("name", "/"), ErrorCode_BadSequenceOfCalls);

  SetGlobalContext(other.GetContext(), "name");
  EXPECT_EQ(GetGlobalContext(), other.GetContext());
}

TEST_F(GlobalContext, CarriesBareLogTextsWhileItIsStored)
{
  LogError("e");
  LogWarning("w");
  LogInfo("i");
  ResetGlobalContext();
  // Without a context the text is dropped and nothing is raised.
  LogError("lost");

  EXPECT_THAT(host_.GetLogTexts(), ElementsAre("e", "w", "i"));
  EXPECT_THAT(host_.GetLogTexts(HostLogLevel::Warning), ElementsAre("w"));
  EXPECT_THAT(host_.GetLogTexts(HostLogLevel::Info), ElementsAre("i"));
}

TEST_F(GlobalContext, IsNotNeededToDestroyAnOwner)
{
  // A host of its own, since this test must leak.
  SubstituteHost leaky;
  ResetGlobalContext();
  SetGlobalContext(leaky.GetContext());
  {
    MemoryBuffer buffer;
    buffer.Assign("bytes");
    const TessarkString text(leaky.GetLedger().NewText("text"));
    const TessarkImage image(TessarkPluginPixelFormat_RGB24, 1, 1);
    const MetricsTimer timer("timer");
    // From here on the owners can't reach the host. An explicit Clear reports that by raising, but
    // the destructors at the end of the block must stay silent, since an exception leaving them
    // would end the process.
    ResetGlobalContext();
    EXPECT_RAISES(buffer.Clear(), ErrorCode_BadSequenceOfCalls);
  }
  // The buffer, the text and the image remain allocated in the host, while the timer leaves
  // nothing behind. The order of the reports doesn't matter.
  EXPECT_THAT(leaky.GetProblems(),
              testing::UnorderedElementsAre("Leaked: buffer", "Leaked: text", "Leaked: image"));
}

TEST_F(GlobalContext, YieldsNoResultFromAFailedService)
{
  // The hook fills in a result although the call fails, so the wrapper must look at the return
  // code first and fall back to its default type.
  host_.SetHook(
      _TessarkPluginService_AutodetectMimeType, [](const void* record)
      { *static_cast<const _TessarkPluginRetrieveStaticString*>(record)->result = "garbage"; });
  host_.FailService(_TessarkPluginService_AutodetectMimeType);
  EXPECT_STREQ(AutodetectMimeType("a.dcm"), "application/octet-stream");
}

TEST(Failures, AreLoggedWithTheCodeAndTheLineThatRaised)
{
  const CapturedLog log;
  // The expected line is computed from the position of __LINE__, three lines above the call that
  // raises. Adding or removing a line between the two breaks this test.
  const std::string details =
      "Plugin error code 16 triggered from GlobalContextTests.cpp:" + std::to_string(__LINE__ + 3);
  try
  {
    CheckFound(TessarkPluginErrorCode_Timeout);
  }
  catch (const TessarkException& e)
  {
    EXPECT_EQ(e.GetDetails(), details);
  }
  EXPECT_THAT(log.GetText(), testing::HasSubstr("Timeout: " + details));
}

TEST(HostVersion, IsComparedNumberByNumber)
{
  // Numbers are compared as numbers, so 1.10.0 satisfies 1.9.9 although "10" sorts before "9" as
  // text. A missing revision counts as 0, which is why "1.7" satisfies 1.7.0 but not 1.7.1.
  // Malformed texts such as "2" or "-1.0.0" fail even against 0.0.0, and "mainline" passes against
  // 9999.0.0. The last row would wrongly pass if 0x80000000 were turned into a negative int.
  const struct
  {
    const char* version;
    unsigned int major, minor, revision;
    bool isEnough;
  } cases[] = {
      {"1.12.4", 1, 12, 4, true},     {"1.12.3", 1, 12, 4, false},
      {"1.10.0", 1, 9, 9, true},      {"1.7", 1, 7, 0, true},
      {"1.7", 1, 7, 1, false},        {"2.0", 1, 99, 99, true},
      {"1.6.9", 1, 7, 0, false},      {"1.7.0-rc", 1, 7, 0, true},
      {"mainline", 9999, 0, 0, true}, {"mainline2", 0, 0, 0, false},
      {"2", 0, 0, 0, false},          {"", 0, 0, 0, false},
      {"12345.1", 0, 0, 0, false},    {"-1.0.0", 0, 0, 0, false},
      {"2.0.-1", 1, 0, 0, false},     {"1.0.0", 0x80000000, 0, 0, false},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(CheckMinimalVersion(c.version, c.major, c.minor, c.revision), c.isEnough)
        << c.version;
  }
}

TEST(HostVersion, ComesFromTheContext)
{
  // Without a context there is no version to compare, so even 0.0.0 is not satisfied.
  EXPECT_FALSE(CheckMinimalTessarkVersion(0, 0, 0));
  EXPECT_RAISES(ReportMinimalTessarkVersion(1, 7, 0), ErrorCode_BadSequenceOfCalls);

  SubstituteHost host({"1.6.2"});
  SetGlobalContext(host.GetContext());
  EXPECT_TRUE(CheckMinimalTessarkVersion(1, 6, 2));
  EXPECT_FALSE(CheckMinimalTessarkVersion(1, 6, 3));
  ReportMinimalTessarkVersion(1, 7, 0);
  // The reset comes before the host is destroyed at the end of the test, so no later test finds
  // its context.
  ResetGlobalContext();
  EXPECT_THAT(host.GetLogTexts(HostLogLevel::Error),
              ElementsAre("Your version of the Tessark core (1.6.2) is too old to run this plugin "
                          "(version 1.7.0 is required)"));
}
}  // namespace
}  // namespace TessarkPlugins
