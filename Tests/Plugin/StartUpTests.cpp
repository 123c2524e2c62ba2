/*
 * Starts the plugin under different host versions and configurations, and checks the result, the
 * exact records and what is registered with the host. Both fixtures are PluginTest, so a test
 * begins with a running host, which Load or Start then replaces. Tests of the start-up records use
 * Load and call Initialize themselves, because Start clears the log. The last tests ask the
 * plugin's REST route what the configuration came to.
 */
#include "Tests/Plugin/PluginTest.h"
#include "Tests/Support/ParseJson.h"

namespace Tessark::Testing
{
namespace
{
using StartUp = PluginTest;
using ConfigurationRoute = PluginTest;

constexpr const char* ROUTE = "/plugins/gdcm/config";

const std::string INITIALIZING =
    "INFO Initializing the decoder/transcoder of medical images using GDCM";
const std::string VERSION = "WARNING Version of GDCM: " TESSARK_GDCM_VERSION;
const std::string NO_THROTTLING = "WARNING GDCM throttling is disabled";
// Must stay above the two strings built from it, since these constants are initialized in the
// order of their definitions.
const std::string RESTRICTION = "WARNING Gdcm.RestrictTransferSyntaxes configuration is ";
const std::string ALL_SYNTAXES =
    RESTRICTION + "set but empty, Tessark will use GDCM to transcode ALL transfer syntaxes.";
const std::string SOME_SYNTAXES =
    RESTRICTION + "set and not empty, Tessark will use GDCM to transcode SOME transfer syntaxes:";
const std::string WILL_DECODE = "WARNING Tessark will use GDCM to decode transfer syntax: ";
const std::string EXCEPTION = "ERROR Exception while initializing the GDCM plugin: ";

// A start that fails or is disabled must leave no decoder, transcoder or route with the host.
bool HasRegisteredNothing(const SubstituteHost& host)
{
  return !host.HasDecoder() && !host.HasTranscoder() && host.GetRoutes().empty();
}
}  // namespace

TEST_F(StartUp, IntroducesThePlugin)
{
  EXPECT_EQ(host_->GetPluginName(), "gdcm");
  EXPECT_EQ(host_->GetPluginVersion(), "mainline");
  const PluginProperty description =
      host_->LookupProperty(_TessarkPluginProperty_Description).value();
  EXPECT_EQ(description.plugin, "gdcm");
  EXPECT_EQ(description.value, "Decoder/transcoder of medical images using GDCM.");
}

TEST_F(StartUp, TellsWhatEachConfigurationMeans)
{
  // A section that is absent or no object restricts nothing, whereas an empty section brings the
  // default of four JPEG 2000 syntaxes. A syntax listed twice is told once, and in ascending
  // order. A throttling limit is told before the version, its absence after it.
  const std::pair<std::string, Texts> cases[] = {
      {"{}", {INITIALIZING, VERSION, NO_THROTTLING}},
      {R"({"Gdcm": false})", {INITIALIZING, VERSION, NO_THROTTLING}},
      {GdcmSection(""),
       {INITIALIZING,
        RESTRICTION + "not set, using default configuration. Tessark will use GDCM to transcode "
                      "only J2K transfer syntaxes:",
        WILL_DECODE + "1.2.840.10008.1.2.4.90", WILL_DECODE + "1.2.840.10008.1.2.4.91",
        WILL_DECODE + "1.2.840.10008.1.2.4.92", WILL_DECODE + "1.2.840.10008.1.2.4.93", VERSION,
        NO_THROTTLING}},
      {GdcmSection(R"("Enable": true, "RestrictTransferSyntaxes": [])"),
       {INITIALIZING, ALL_SYNTAXES, VERSION, NO_THROTTLING}},
      {GdcmSection(R"("RestrictTransferSyntaxes": ["1.2.840.10008.1.2.4.50", "1.2.840.10008.1.2.1",
                                                    "1.2.840.10008.1.2.4.50"])"),
       {INITIALIZING, SOME_SYNTAXES, WILL_DECODE + "1.2.840.10008.1.2.1",
        WILL_DECODE + "1.2.840.10008.1.2.4.50", VERSION, NO_THROTTLING}},
      {GdcmSection(R"("RestrictTransferSyntaxes": [], "Throttling": 4)"),
       {INITIALIZING, ALL_SYNTAXES, "WARNING Throttling GDCM to 4 concurrent thread(s)", VERSION}},
  };
  for (const auto& [configuration, records] : cases)
  {
    SCOPED_TRACE(configuration);
    Load({"mainline", configuration});
    EXPECT_EQ(host_->Initialize(), 0);
    EXPECT_EQ(TakeLog(), records);
    EXPECT_TRUE(host_->HasDecoder() && host_->HasTranscoder());
  }
}

TEST_F(StartUp, WarnsOfEachSyntaxThatItCannotDoAndStartsAllTheSame)
{
  const std::string option = "WARNING Gdcm.RestrictTransferSyntaxes holds ";
  const std::string notTaken = ", a transfer syntax that this plugin neither decodes nor writes";
  // Begins with the closing quote; the opening one is written before the value at each use.
  const std::string noSyntax = "\", which is no transfer syntax: it enables nothing";
  Load(
      {"mainline",
       GdcmSection(R"("RestrictTransferSyntaxes": ["1.2.840.10008.1.2.4.201", "1.2.840.10008.1.2.1",
                    "1.2.840.10008.1.2.4.9", "1.2.840.10008.1.2.4.90 ", "1.2.840.10008.1.2.4.94",
                    "1.2.840.113619.5.2", "1.2.840.10008.1.2.4.100", "jpeg2000"])")});
  EXPECT_EQ(host_->Initialize(), 0);
  // The order is that of text, not of numbers: 4.201 comes before 4.9, because 2 sorts before 9.
  // Each warning follows directly on the record of its syntax. The value with a trailing blank is
  // not trimmed, so it counts as no transfer syntax.
  EXPECT_EQ(
      TakeLog(),
      Texts({INITIALIZING, SOME_SYNTAXES, WILL_DECODE + "1.2.840.10008.1.2.1",
             WILL_DECODE + "1.2.840.10008.1.2.4.100", WILL_DECODE + "1.2.840.10008.1.2.4.201",
             option + "1.2.840.10008.1.2.4.201" + notTaken, WILL_DECODE + "1.2.840.10008.1.2.4.9",
             option + "\"1.2.840.10008.1.2.4.9" + noSyntax, WILL_DECODE + "1.2.840.10008.1.2.4.90 ",
             option + "\"1.2.840.10008.1.2.4.90 " + noSyntax,
             WILL_DECODE + "1.2.840.10008.1.2.4.94", option + "1.2.840.10008.1.2.4.94" + notTaken,
             WILL_DECODE + "1.2.840.113619.5.2", WILL_DECODE + "jpeg2000",
             option + "\"jpeg2000" + noSyntax, VERSION, NO_THROTTLING}));
  EXPECT_EQ(DecodePixels(Instance()), Bytes({1, 2, 3, 4}));

  // A syntax that the plugin does not take still lets it transcode into the others that the host
  // allows beside it.
  const std::string file = Transcode(Instance(JPEG_2000).SetFragments({Jpeg2000Frame()}),
                                     {"1.2.840.10008.1.2.4.201", EXPLICIT_BIG});
  EXPECT_EQ(GetUid(file, TRANSFER_SYNTAX_UID), EXPLICIT_BIG);
}

TEST_F(StartUp, RegistersNothingAndReadsNoFurtherWhenDisabled)
{
  // A throttling of 0 would make the start fail, so the success below shows that the options after
  // Enable are not looked at.
  Load({"mainline", GdcmSection(R"("Enable": false, "Throttling": 0)")});
  EXPECT_EQ(host_->Initialize(), 0);
  EXPECT_EQ(TakeLog(),
            Texts({INITIALIZING,
                   "WARNING The decoder/transcoder of medical images using GDCM is disabled"}));
  EXPECT_TRUE(HasRegisteredNothing(*host_));
}

TEST_F(StartUp, FailsOnAThrottlingOfZero)
{
  Load({"mainline", GdcmSection(R"("RestrictTransferSyntaxes": [], "Throttling": 0)")});
  EXPECT_EQ(host_->Initialize(), -1);
  // The restriction is read before the throttling, so its record is there, while that of the
  // version is not reached.
  EXPECT_EQ(
      TakeLog(),
      Texts({INITIALIZING, ALL_SYNTAXES,
             R"(ERROR Bad value for option "Throttling": Must be a strictly positive integer)"}));
  EXPECT_TRUE(HasRegisteredNothing(*host_));
}

TEST_F(StartUp, FailsOnAValueOfTheWrongTypeAndNamesItsOption)
{
  // The last number is 2^32 + 1, which would pass as a valid 1 if it were cut to 32 bits.
  const std::pair<std::string, std::string> cases[] = {
      {"Enable", "1"},
      {"RestrictTransferSyntaxes", R"("1.2.840.10008.1.2")"},
      {"RestrictTransferSyntaxes", "[1]"},
      {"Throttling", "-1"},
      {"Throttling", R"("4")"},
      {"Throttling", "4294967297"},
  };
  for (const auto& [key, value] : cases)
  {
    SCOPED_TRACE(key + " = " + value);
    Load({"mainline", GdcmSection('"' + key + "\": " + value)});
    EXPECT_EQ(host_->Initialize(), -1);
    const Texts log = TakeLog();
    EXPECT_THAT(log, testing::Contains(testing::StartsWith(
                         "ERROR The configuration option \"Gdcm." + key + "\" is ")));
    // The record that names the option comes earlier; the general one closes the log.
    EXPECT_EQ(log.back(), EXCEPTION + "Bad file format");
    EXPECT_TRUE(HasRegisteredNothing(*host_));
  }
}

TEST_F(StartUp, FailsOnAHostThatIsTooOldOrCannotBeUnderstood)
{
  // A lone 2 is refused although it is greater than 0.9.5. In the third case the version is fine,
  // but the configuration is an array and not an object.
  const std::pair<HostSettings, std::string> cases[] = {
      {{"0.9.4"}, "ERROR Your version of Tessark (0.9.4) must be above 0.9.5 to run this plugin"},
      {{"2"}, "ERROR Your version of Tessark (2) must be above 0.9.5 to run this plugin"},
      {{"mainline", "[]"}, EXCEPTION + "Internal error"},
  };
  for (const auto& [settings, record] : cases)
  {
    SCOPED_TRACE(record);
    Load(settings);
    EXPECT_EQ(host_->Initialize(), -1);
    EXPECT_THAT(TakeLog(), testing::Contains(record));
    EXPECT_TRUE(HasRegisteredNothing(*host_));
  }

  // Stands apart from the table because just the beginning of its record is compared.
  Load({"nightly"});
  EXPECT_EQ(host_->Initialize(), -1);
  EXPECT_THAT(TakeLog(), testing::Contains(testing::StartsWith(EXCEPTION)));
  EXPECT_TRUE(HasRegisteredNothing(*host_));
}

TEST_F(StartUp, OffersEachHostWhatItsVersionCanUse)
{
  // The cases lie on both sides of each limit: 0.9.5 starts, 1.7 transcodes where 1.6.9 does not,
  // and 1.12.4 names the plugin where 1.12.3 does not. They also need versions compared by number,
  // since as text 1.12.3 would sort before 1.7.
  const struct
  {
    std::string version;
    bool transcodes;
    bool namesThePluginInRecords;
  } cases[] = {
      {"0.9.5", false, false}, {"1.6.9", false, false},  {"1.7", true, false},
      {"1.7.0", true, false},  {"1.12.3", true, false},  {"1.12.4", true, true},
      {"2.0.0", true, true},   {"mainline", true, true},
  };
  for (const auto& [version, transcodes, namesThePluginInRecords] : cases)
  {
    SCOPED_TRACE(version);
    Load({version});
    ASSERT_EQ(host_->Initialize(), 0);
    // Must come before TakeLog, which drops the plugin's name and clears the log.
    EXPECT_EQ(host_->GetLog().at(0).plugin, namesThePluginInRecords ? "gdcm" : "");

    Texts records = {INITIALIZING, VERSION, NO_THROTTLING};
    if (!transcodes)
    {
      records.push_back("WARNING Your version of Tessark (" + version +
                        ") must be above 1.7.0 to benefit from transcoding");
    }
    EXPECT_EQ(TakeLog(), records);
    EXPECT_EQ(host_->HasTranscoder(), transcodes);
    EXPECT_EQ(DecodePixels(Instance()), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(host_->CallRest({ROUTE}).status, 200);
  }
}

TEST_F(StartUp, LeavesNothingBehindForTheNextLoad)
{
  Start({"mainline", GdcmSection(R"("Throttling": 1)")});
  // Makes the plugin work under its limit of one thread before it is unloaded, in a syntax that
  // the default restriction lets through.
  DecodePixels(Transcode(Gradient(), {JPEG_2000_LOSSY}));
  host_->ClearLog();
  // Unloads here because Stop would discard the host together with the finalizing record. Start
  // below then calls Stop, so a second Unload of the same host must answer true as well.
  ASSERT_TRUE(host_->Unload());
  EXPECT_EQ(TakeLog(),
            Texts({"INFO Finalizing the decoder/transcoder of medical images using GDCM"}));

  // The restriction to JPEG 2000 would decline these.
  Start({});
  EXPECT_EQ(DecodePixels(Transcode(Instance(), {RLE})), Bytes({1, 2, 3, 4}));
}

TEST_F(ConfigurationRoute, ReportsTheSyntaxesInAscendingOrder)
{
  // An empty list restricts nothing and is reported as false. The third case is given in
  // descending order, to show that the answer is sorted.
  const std::pair<std::string, std::string> cases[] = {
      {"{}", R"({"RestrictTransferSyntaxes": false, "EnabledTransferSyntaxes": []})"},
      {GdcmSection(R"("RestrictTransferSyntaxes": [])"),
       R"({"RestrictTransferSyntaxes": false, "EnabledTransferSyntaxes": []})"},
      {GdcmSection(R"("RestrictTransferSyntaxes": ["1.2.4.50", "1.2.1"])"),
       R"({"RestrictTransferSyntaxes": true, "EnabledTransferSyntaxes": ["1.2.1", "1.2.4.50"]})"},
      {GdcmSection(""), R"({"RestrictTransferSyntaxes": true, "EnabledTransferSyntaxes": [
                            "1.2.840.10008.1.2.4.90", "1.2.840.10008.1.2.4.91",
                            "1.2.840.10008.1.2.4.92", "1.2.840.10008.1.2.4.93"]})"},
  };
  for (const auto& [configuration, body] : cases)
  {
    SCOPED_TRACE(configuration);
    Start({"mainline", configuration});
    const RestAnswer answer = host_->CallRest({ROUTE});
    EXPECT_EQ(answer.code, SUCCESS);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.mimeType, "application/json");
    // The expected text is parsed and written again, so its layout in the table is free while the
    // answer must match character for character.
    EXPECT_EQ(answer.body, ParseJson(body).toStyledString());
  }
}

TEST_F(ConfigurationRoute, IsThreadSafeAndAllowsOnlyGet)
{
  // Ends the test on another count, as the next line reads the first route.
  ASSERT_EQ(host_->GetRoutes().size(), 1u);
  EXPECT_TRUE(host_->GetRoutes()[0].isThreadSafe);
  for (const auto method :
       {TessarkPluginHttpMethod_Post, TessarkPluginHttpMethod_Put, TessarkPluginHttpMethod_Delete})
  {
    const RestAnswer answer = host_->CallRest({ROUTE, method});
    EXPECT_EQ(answer.status, 405);
    EXPECT_EQ(answer.allowedMethods, "GET");
  }
}
}  // namespace Tessark::Testing
