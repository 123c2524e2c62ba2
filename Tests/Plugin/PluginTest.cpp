/*
 * Drives the plugin through a substitute host held in host_, and turns its calls into plain values
 * that a test can compare. Start builds on Load, and Load on Stop, so a replaced host goes through
 * the closing checks first. The call helpers share the host's log: TakeLog empties it, and the two
 * that expect failure clear it beforehand so that they answer only their own records.
 */
#include "Tests/Plugin/PluginTest.h"

#include "Tests/Support/Files.h"

namespace Tessark::Testing
{
std::string ReadSample(const std::string& name)
{
  return ReadBytes(GetSamplePath(name));
}

std::string GdcmSection(const std::string& members)
{
  return R"({"Gdcm": {)" + members + "}}";
}

void PluginTest::Load(const HostSettings& settings)
{
  Stop();
  host_ = std::make_unique<SubstituteHost>(settings);
  host_->Load();
}

void PluginTest::Start(const HostSettings& settings)
{
  Load(settings);
  ASSERT_EQ(host_->Initialize(), 0);
  host_->ClearLog();
}

void PluginTest::Stop()
{
  if (host_ != nullptr)
  {
    EXPECT_TRUE(host_->Unload());
    EXPECT_THAT(host_->GetProblems(), testing::IsEmpty());
    host_.reset();
  }
}

Texts PluginTest::TakeLog()
{
  // Indexed by the number of the record's level, so the order must follow that enumeration.
  constexpr const char* LEVELS[] = {"ERROR ", "WARNING ", "INFO ", "TRACE "};
  Texts texts;
  for (const LogRecord& record : host_->GetLog())
  {
    texts.push_back(LEVELS[static_cast<size_t>(record.level)] + record.text);
  }
  host_->ClearLog();
  return texts;
}

std::string PluginTest::DecodePixels(const std::string& file, uint32_t frameIndex)
{
  const Decoded decoded = host_->Decode(file, frameIndex);
  EXPECT_TRUE(decoded.picture) << testing::PrintToString(TakeLog());
  // EXPECT_TRUE lets the function go on, so a missing picture must not be read.
  return decoded.picture ? decoded.picture->pixels : "";
}

std::string PluginTest::Transcode(const std::string& file, const Texts& allowedSyntaxes)
{
  const Transcoded transcoded = host_->Transcode(file, allowedSyntaxes);
  EXPECT_EQ(transcoded.code, SUCCESS) << testing::PrintToString(TakeLog());
  return transcoded.dicom;
}

Texts PluginTest::FailToDecode(const std::string& file, uint32_t frameIndex)
{
  host_->ClearLog();
  EXPECT_EQ(host_->Decode(file, frameIndex).code, FAILURE);
  return TakeLog();
}

Texts PluginTest::FailToTranscode(const std::string& file, const Texts& allowedSyntaxes,
                                  bool allowNewSopInstanceUid)
{
  host_->ClearLog();
  EXPECT_EQ(host_->Transcode(file, allowedSyntaxes, allowNewSopInstanceUid).code, FAILURE);
  return TakeLog();
}
}  // namespace Tessark::Testing
