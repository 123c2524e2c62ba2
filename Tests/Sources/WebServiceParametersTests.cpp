#include "Sources/WebServiceParameters.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"
#include "Tests/Support/ParseJson.h"

#include <gmock/gmock.h>

namespace Tessark
{
namespace
{
using Testing::ParseJson;

constexpr const char* COMPLETE = R"({
  "Url": "https://peer/", "Username": "alice", "Password": "secret",
  "CertificateFile": "client.crt", "CertificateKeyFile": "client.key",
  "CertificateKeyPassword": "phrase", "Pkcs11": true, "Timeout": 5,
  "HttpHeaders": {"Token": "t", "Accept": "a"}, "Site": "north"})";

// Through text, so that signed and unsigned numbers compare equal.
Json::Value Reparse(const Json::Value& value)
{
  return ParseJson(value.toStyledString());
}

Json::Value Serialize(const WebServiceParameters& parameters, bool advanced, bool passwords)
{
  Json::Value value = "old";
  parameters.Serialize(value, advanced, passwords);
  return Reparse(value);
}

Json::Value FormatPublic(const WebServiceParameters& parameters)
{
  Json::Value value = "old";
  parameters.FormatPublic(value);
  return Reparse(value);
}

TEST(WebServiceParameters, DefaultsToTheLoopbackAddress)
{
  const WebServiceParameters parameters;
  EXPECT_EQ(Serialize(parameters, false, true), ParseJson(R"(["http://127.0.0.1:8042/"])"));

  Json::Value expected = ParseJson(
      R"({"Url": "http://127.0.0.1:8042/", "Pkcs11": false, "Timeout": 0, "HttpHeaders": {}})");
  EXPECT_EQ(Serialize(parameters, true, true), expected);
  expected["HttpHeaders"] = Json::arrayValue;
  EXPECT_EQ(FormatPublic(parameters), expected);
}

TEST(WebServiceParameters, UrlsEndWithASlashAndUseHttp)
{
  WebServiceParameters parameters;
  parameters.SetUrl("peer:8042");
  EXPECT_EQ(parameters.GetUrl(), "peer:8042/");
  parameters.SetUrl("https://peer/");
  EXPECT_RAISES(parameters.SetUrl("ftp://peer"), ErrorCode_BadFileFormat, "Bad URL: ftp://peer");
  EXPECT_RAISES(parameters.SetUrl("HTTP://peer"), ErrorCode_BadFileFormat);
  EXPECT_RAISES(parameters.SetUrl(""), ErrorCode_BadFileFormat, "Empty URL");
  EXPECT_EQ(parameters.GetUrl(), "https://peer/");
}

TEST(WebServiceParameters, CredentialsFitTheSimpleForm)
{
  const Json::Value simple = ParseJson(R"(["http://peer/", "alice", "secret"])");
  const WebServiceParameters parameters(simple);
  EXPECT_EQ(parameters.GetUsername(), "alice");
  EXPECT_EQ(Serialize(parameters, false, true), simple);
  EXPECT_EQ(Serialize(parameters, false, false), ParseJson(R"(["http://peer/", "alice", ""])"));
}

TEST(WebServiceParameters, AnyOtherSettingNeedsTheAdvancedForm)
{
  for (const char* key : {"CertificateFile", "Pkcs11", "Timeout", "HttpHeaders", "Site"})
  {
    Json::Value json = ParseJson(R"({"URL": "peer"})");
    json[key] = ParseJson(COMPLETE)[key];
    EXPECT_TRUE(Serialize(WebServiceParameters(json), false, true).isObject()) << key;
  }
}

TEST(WebServiceParameters, AdvancedFormKeepsEverythingOrAllButThePasswords)
{
  Json::Value expected = ParseJson(COMPLETE);
  const WebServiceParameters parameters(expected);
  EXPECT_EQ(Serialize(parameters, false, true), expected);

  expected.removeMember("Password");
  expected.removeMember("CertificateKeyPassword");
  EXPECT_EQ(Serialize(parameters, false, false), expected);
}

TEST(WebServiceParameters, PublicFormHidesEverySecret)
{
  EXPECT_EQ(FormatPublic(WebServiceParameters(ParseJson(COMPLETE))), ParseJson(R"({
    "Url": "https://peer/", "Username": "alice", "Password": null,
    "CertificateFile": "client.crt", "CertificateKeyFile": null, "CertificateKeyPassword": null,
    "Pkcs11": true, "Timeout": 5, "HttpHeaders": ["Accept", "Token"], "Site": "north"})"));
}

TEST(WebServiceParameters, APasswordInsideTheUrlIsKeptButNeverShown)
{
  const char* const cases[][2] = {
      {"https://alice:se:cr@t@peer:8042/a@b/", "https://alice:***@peer:8042/a@b/"},
      {"alice:secret@peer/", "alice:***@peer/"},
      {"https://alice@peer:8042/", "https://alice@peer:8042/"},
      {"https://peer:8042/a@b/", "https://peer:8042/a@b/"},
  };
  WebServiceParameters parameters;
  for (const auto& [url, shown] : cases)
  {
    parameters.SetUrl(url);
    EXPECT_EQ(Serialize(parameters, true, true)["Url"], url);
    EXPECT_EQ(FormatPublic(parameters)["Url"], shown);
  }
  EXPECT_RAISES(parameters.SetUrl("ftp://alice:secret@peer"), ErrorCode_BadFileFormat,
                "Bad URL: ftp://alice:***@peer");
}

TEST(WebServiceParameters, EachSettingCanBeReadAndTakenBack)
{
  WebServiceParameters parameters(ParseJson(COMPLETE));
  EXPECT_EQ(parameters.GetPassword(), "secret");
  EXPECT_EQ(parameters.GetCertificateFile(), "client.crt");
  EXPECT_EQ(parameters.GetCertificateKeyFile(), "client.key");
  EXPECT_EQ(parameters.GetCertificateKeyPassword(), "phrase");
  EXPECT_EQ(parameters.GetHttpHeaders().at("Token"), "t");
  EXPECT_EQ(parameters.GetTimeout(), 5u);
  EXPECT_TRUE(parameters.IsPkcs11Enabled());

  parameters.ClearCredentials();
  parameters.ClearClientCertificate();
  parameters.ClearHttpHeaders();
  parameters.ClearUserProperties();
  parameters.SetTimeout(0);
  parameters.SetPkcs11Enabled(false);
  EXPECT_EQ(Serialize(parameters, false, true), ParseJson(R"(["https://peer/"])"));
}

TEST(WebServiceParameters, OnlyTheSimpleFormKeepsEarlierHeadersAndProperties)
{
  WebServiceParameters parameters(ParseJson(COMPLETE));
  parameters.Unserialize(ParseJson(R"(["other"])"));
  EXPECT_EQ(Serialize(parameters, true, true), ParseJson(R"({
    "Url": "other/", "Pkcs11": false, "Timeout": 0,
    "HttpHeaders": {"Token": "t", "Accept": "a"}, "Site": "north"})"));

  parameters.Unserialize(ParseJson(COMPLETE));
  parameters.Unserialize(ParseJson(R"({"Url": "", "URL": "other"})"));
  EXPECT_EQ(Serialize(parameters, false, true), ParseJson(R"(["other/"])"));
}

TEST(WebServiceParameters, RefusesMalformedJson)
{
  const char* const cases[][2] = {
      {R"("peer")", ""},
      {R"([])", ""},
      {R"(["peer", "alice"])", "The HTTP password is not provided"},
      {R"(["peer", "", "secret"])", ""},
      {R"(["peer", "alice", "secret", 4])", ""},
      {R"([["peer"]])", ""},
      {R"({})", "Empty URL"},
      {R"({"Url": "peer", "Username": null})", ""},
      {R"({"Url": "peer", "Pkcs11": 1})", ""},
      {R"({"Url": "peer", "HttpHeaders": []})", ""},
      {R"({"Url": "peer", "HttpHeaders": {"Token": 1}})", ""},
      {R"({"Url": "peer", "Timeout": "5"})", "Integer value expected in field: Timeout"},
      {R"({"Url": "peer", "Size": 2147483648})", ""},
      {R"({"Url": "peer", "Size": 2.5})",
       "User-defined properties associated with a Web service must be strings: Size"},
  };
  for (const auto& [text, details] : cases)
  {
    const Json::Value json = ParseJson(text);
    EXPECT_RAISES(WebServiceParameters().Unserialize(json), ErrorCode_BadFileFormat, details)
        << text;
  }
}

TEST(WebServiceParameters, UserPropertiesAreTextsUnderUnreservedNames)
{
  WebServiceParameters parameters(
      ParseJson(R"({"Url": "peer", "On": true, "Off": false, "Size": -3})"));
  parameters.AddUserProperty("url", "yes");
  EXPECT_RAISES(parameters.AddUserProperty("URL", ""), ErrorCode_ParameterOutOfRange,
                "Cannot use this reserved key to name an user property: URL");
  EXPECT_EQ(parameters.GetUserProperties(),
            (WebServiceParameters::Dictionary{
                {"On", "1"}, {"Off", "0"}, {"Size", "-3"}, {"url", "yes"}}));

  EXPECT_TRUE(parameters.GetBooleanUserProperty("On", false));
  EXPECT_FALSE(parameters.GetBooleanUserProperty("Off", true));
  EXPECT_TRUE(parameters.GetBooleanUserProperty("Absent", true));
  EXPECT_RAISES(parameters.GetBooleanUserProperty("url", true), ErrorCode_BadFileFormat,
                "Bad value for a Boolean user property in the parameters of a Web service: "
                "Property \"url\" equals: yes");
}

TEST(WebServiceParameters, HeadersAreReplacedByNameAndListedApartFromProperties)
{
  WebServiceParameters parameters(ParseJson(COMPLETE));
  parameters.AddHttpHeader("Token", "new");

  std::string value;
  EXPECT_TRUE(parameters.LookupHttpHeader(value, "Token"));
  EXPECT_FALSE(parameters.LookupHttpHeader(value, "Site"));
  EXPECT_EQ(value, "new");

  std::set<std::string> names = {"old"};
  parameters.ListHttpHeaders(names);
  EXPECT_THAT(names, testing::ElementsAre("Accept", "Token"));
  parameters.ListUserProperties(names);
  EXPECT_THAT(names, testing::ElementsAre("Site"));
}

TEST(WebServiceParameters, CertificateFilesMustBeRegularFiles)
{
  const Testing::TemporaryFolder folder;
  const std::string file = folder / "client.pem";
  Testing::WriteBytes(file, "");

  WebServiceParameters parameters;
  EXPECT_NO_THROW(parameters.CheckClientCertificate());
  EXPECT_RAISES(parameters.SetClientCertificate("", file, "phrase"), ErrorCode_ParameterOutOfRange);

  parameters.SetClientCertificate(folder.GetPath(), file, "phrase");
  EXPECT_RAISES(parameters.CheckClientCertificate(), ErrorCode_InexistentFile,
                "Cannot open certificate file: " + folder.GetPath());
  parameters.SetClientCertificate(file, folder / "absent", "phrase");
  EXPECT_RAISES(parameters.CheckClientCertificate(), ErrorCode_InexistentFile,
                "Cannot open key file: " + folder / "absent");

  const Testing::CapturedLog log;
  parameters.SetClientCertificate(file, file, "");
  EXPECT_NO_THROW(parameters.CheckClientCertificate());
  EXPECT_THAT(log.GetText(),
              testing::HasSubstr("No password specified for certificate key file: " + file));
}
}  // namespace
}  // namespace Tessark
