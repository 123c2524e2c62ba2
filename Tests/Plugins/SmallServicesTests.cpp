#include "Tests/Plugins/WrapperTest.h"

#include <chrono>
#include <memory>

namespace TessarkPlugins
{
namespace
{
using SmallServices = WrapperTest;

TEST_F(SmallServices, PropertiesReachTheHost)
{
  SetDescription("p1", "description");
  SetRootUri("p2", "/root");
  ExtendTessarkExplorer("p3", "script");
  const auto describe = [this](_TessarkPluginProperty property)
  {
    const PluginProperty found = host_.LookupProperty(property).value();
    return found.plugin + " " + found.value;
  };
  EXPECT_EQ(describe(_TessarkPluginProperty_Description), "p1 description");
  EXPECT_EQ(describe(_TessarkPluginProperty_RootUri), "p2 /root");
  EXPECT_EQ(describe(_TessarkPluginProperty_TessarkExplorer), "p3 script");
}

TEST_F(SmallServices, TimerReportsWholeMilliseconds)
{
  WallTime now = ReadSystemClock();
  {
    const MetricsTimer timer("work", [&now] { return now; });
    now += std::chrono::microseconds(2900);
  }
  const Metric metric = host_.LookupMetric("work").value();
  EXPECT_EQ(metric.value, 2.0f);
  EXPECT_EQ(metric.type, TessarkPluginMetricsType_Timer);
}

TEST_F(SmallServices, UnknownMimeTypeIsBinary)
{
  EXPECT_STREQ(AutodetectMimeType("a.dcm"), "application/dicom");
  EXPECT_STREQ(AutodetectMimeType("a.unheard"), "application/octet-stream");
}

struct CommitmentHandler : IStorageCommitmentScpHandler
{
  TessarkPluginStorageCommitmentFailureReason Lookup(const std::string& sopClassUid,
                                                     const std::string& sopInstanceUid) override
  {
    before();
    *asked = sopClassUid + " " + sopInstanceUid;
    return TessarkPluginStorageCommitmentFailureReason_NoSuchObjectInstance;
  }

  void (*before)() = [] {};
  std::shared_ptr<std::string> asked = std::make_shared<std::string>();
};

TEST_F(SmallServices, StorageCommitmentHandlerAnswersTheHostOrFails)
{
  auto* handler = new CommitmentHandler;
  const std::shared_ptr<std::string> asked = handler->asked;
  auto reason = TessarkPluginStorageCommitmentFailureReason_ResourceLimitation;
  const auto lookup = [&]
  { return IStorageCommitmentScpHandler::Lookup(&reason, handler, "1.2", "3.4"); };

  for (const Mishap& mishap : MISHAPS)
  {
    handler->before = mishap.raise;
    EXPECT_EQ(lookup(), mishap.code);
    EXPECT_EQ(reason, TessarkPluginStorageCommitmentFailureReason_ResourceLimitation);
  }

  handler->before = [] {};
  EXPECT_EQ(lookup(), TessarkPluginErrorCode_Success);
  EXPECT_EQ(reason, TessarkPluginStorageCommitmentFailureReason_NoSuchObjectInstance);
  EXPECT_EQ(*asked, "1.2 3.4");

  IStorageCommitmentScpHandler::Destructor(handler);
  EXPECT_EQ(asked.use_count(), 1);
}
}  // namespace
}  // namespace TessarkPlugins
