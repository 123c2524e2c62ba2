#include "Tests/Plugin/PluginTest.h"

#include <map>

namespace Tessark::Testing
{
namespace
{
class FailingHost : public PluginTest
{
protected:
  // Takes a loaded plugin through all that it does. Answers the last record of each step that
  // failed; a step that succeeds must be right.
  Texts Exercise()
  {
    Texts failures;
    const auto succeeds = [&](int code, int failure)
    {
      const Texts log = TakeLog();
      if (code != 0)
      {
        EXPECT_EQ(code, failure);
        failures.push_back(log.empty() ? "" : log.back());
      }
      return code == 0;
    };

    if (!succeeds(host_->Initialize(), -1))
    {
      return failures;
    }

    // A miss, a hit, and a failure after the image was created.
    for (int call = 0; call < 2 && host_->HasDecoder(); call++)
    {
      const Decoded decoded = host_->Decode(std::string(Instance(RLE).SetFragments({RleFrame()})));
      if (succeeds(decoded.code, FAILURE))
      {
        EXPECT_EQ(decoded.picture.value().pixels, Bytes({1, 2, 3, 4}));
      }
    }
    if (host_->HasDecoder())
    {
      FailToDecode(Instance(RLE).SetFragments({RleFrame({Bytes({0, 1})})}));
    }

    // As it is, converted, and a failure with an ERROR record.
    for (const char* syntax : {EXPLICIT, IMPLICIT})
    {
      if (host_->HasTranscoder())
      {
        const Transcoded transcoded = host_->Transcode(std::string(Instance()), {syntax});
        if (succeeds(transcoded.code, FAILURE))
        {
          EXPECT_EQ(GetDataSet(transcoded.dicom), Instance(syntax).GetDataSet());
        }
        FailToTranscode("junk", {syntax});
      }
    }

    host_->CallRest({"/plugins/gdcm/config"});
    host_->CallRest({"/plugins/gdcm/config", TessarkPluginHttpMethod_Put});
    return failures;
  }
};
}  // namespace

TEST_F(FailingHost, CostsOnlyTheCallsThatNeedTheServiceAndLeaksNothing)
{
  const auto bothDecodes = [](const std::string& message)
  { return Texts(2, "INFO Cannot decode image using GDCM: " + message); };
  const std::map<_TessarkPluginService, Texts> failures = {
      {_TessarkPluginService_GetConfiguration,
       {"ERROR Exception while initializing the GDCM plugin: Internal error"}},
      {_TessarkPluginService_ComputeMd5, bothDecodes("Cannot compute MD5 hash")},
      {_TessarkPluginService_CreateImage, bothDecodes("Internal error")},
      {_TessarkPluginService_GetImageBuffer, bothDecodes("Internal error")},
      {_TessarkPluginService_GetImagePitch, bothDecodes("Internal error")},
      {_TessarkPluginService_CreateMemoryBuffer,
       Texts(2, "INFO Cannot transcode image using GDCM: The server hosting Tessark is running out "
                "of memory")},
  };

  // The two versions have different log services. With one unit of throttling, a failure that kept
  // it would block the next call.
  for (const char* version : {"1.7.0", "mainline"})
  {
    const HostSettings settings{version,
                                GdcmSection(R"("RestrictTransferSyntaxes": [], "Throttling": 1)")};
    Load(settings);
    ASSERT_EQ(Exercise(), Texts());
    const std::vector<_TessarkPluginService> services = host_->GetInvokedServices();
    for (const auto& [service, records] : failures)
    {
      ASSERT_THAT(services, testing::Contains(service));
    }

    for (const _TessarkPluginService service : services)
    {
      // The second is a host that claims success, and gives no result.
      for (const auto code : {TessarkPluginErrorCode_NotEnoughMemory, SUCCESS})
      {
        SCOPED_TRACE(testing::Message() << version << ": service " << service << " gives " << code);
        Load(settings);
        host_->FailService(service, code);
        EXPECT_EQ(Exercise(), failures.count(service) != 0 ? failures.at(service) : Texts());
        EXPECT_EQ(host_->GetProblems(), Texts());
      }
    }
  }
}
}  // namespace Tessark::Testing
