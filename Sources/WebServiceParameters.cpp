#include "Sources/WebServiceParameters.h"

#include "Sources/Logging.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <json/value.h>

#include <algorithm>
#include <iterator>

namespace Tessark
{
namespace
{
using Dictionary = WebServiceParameters::Dictionary;

constexpr const char* KEY_CERTIFICATE_FILE = "CertificateFile";
constexpr const char* KEY_CERTIFICATE_KEY_FILE = "CertificateKeyFile";
constexpr const char* KEY_CERTIFICATE_KEY_PASSWORD = "CertificateKeyPassword";
constexpr const char* KEY_HTTP_HEADERS = "HttpHeaders";
constexpr const char* KEY_PASSWORD = "Password";
constexpr const char* KEY_PKCS11 = "Pkcs11";
constexpr const char* KEY_TIMEOUT = "Timeout";
constexpr const char* KEY_URL = "Url";
constexpr const char* KEY_URL_UPPER_CASE = "URL";
constexpr const char* KEY_USERNAME = "Username";

constexpr const char* RESERVED_KEYS[] = {
    KEY_CERTIFICATE_FILE,
    KEY_CERTIFICATE_KEY_FILE,
    KEY_CERTIFICATE_KEY_PASSWORD,
    KEY_HTTP_HEADERS,
    KEY_PASSWORD,
    KEY_PKCS11,
    KEY_TIMEOUT,
    KEY_URL,
    KEY_URL_UPPER_CASE,
    KEY_USERNAME,
};

std::set<std::string> GetKeys(const Dictionary& dictionary)
{
  std::set<std::string> keys;
  for (const auto& entry : dictionary)
  {
    keys.insert(entry.first);
  }
  return keys;
}

bool Lookup(std::string& value, const Dictionary& dictionary, const std::string& key)
{
  const auto found = dictionary.find(key);
  if (found == dictionary.end())
  {
    return false;
  }
  value = found->second;
  return true;
}

// An absent member reads as null, which JsonCpp converts to false, to "" and to no members.
const Json::Value& GetOptionalMember(const Json::Value& object, const std::string& key,
                                     Json::ValueType type)
{
  if (object.isMember(key) && object[key].type() != type)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  return object[key];
}

std::string GetStringMember(const Json::Value& object, const std::string& key)
{
  return GetOptionalMember(object, key, Json::stringValue).asString();
}

std::string GetUserProperty(const Json::Value& object, const std::string& key)
{
  const Json::Value& member = object[key];
  switch (member.type())
  {
    case Json::stringValue:
      return member.asString();
    case Json::booleanValue:
      return member.asBool() ? "1" : "0";
    case Json::intValue:
      return std::to_string(member.asInt());
    default:
      throw TessarkException(
          ErrorCode_BadFileFormat,
          "User-defined properties associated with a Web service must be strings: " + key);
  }
}

// A URL may itself hold a password, as in "https://alice:secret@peer/".
std::string MaskPassword(std::string url)
{
  const std::string_view separator = "://";
  const size_t scheme = url.find(separator);
  const size_t authority = scheme == url.npos ? 0 : scheme + separator.size();
  const size_t at = url.rfind('@', url.find_first_of("/?#", authority));
  const size_t colon = url.find(':', authority);
  if (at != url.npos && colon < at)
  {
    url.replace(colon + 1, at - colon - 1, "***");
  }
  return url;
}

void WriteUnlessEmpty(Json::Value& object, const char* key, const std::string& text)
{
  if (!text.empty())
  {
    object[key] = text;
  }
}
}  // namespace

WebServiceParameters::WebServiceParameters() : url_("http://127.0.0.1:8042/") {}

WebServiceParameters::WebServiceParameters(const Json::Value& serialized)
{
  Unserialize(serialized);
}

void WebServiceParameters::SetUrl(const std::string& url)
{
  if (url.find("://") != url.npos && !Toolbox::StartsWith(url, "http://") &&
      !Toolbox::StartsWith(url, "https://"))
  {
    throw TessarkException(ErrorCode_BadFileFormat, "Bad URL: " + MaskPassword(url));
  }
  if (url.empty())
  {
    throw TessarkException(ErrorCode_BadFileFormat, "Empty URL");
  }
  url_ = Toolbox::JoinUri(url, "/");
}

void WebServiceParameters::SetCredentials(const std::string& username, const std::string& password)
{
  if (username.empty() && !password.empty())
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }
  username_ = username;
  password_ = password;
}

void WebServiceParameters::ClearCredentials()
{
  username_.clear();
  password_.clear();
}

void WebServiceParameters::SetClientCertificate(const std::string& certificateFile,
                                                const std::string& certificateKeyFile,
                                                const std::string& certificateKeyPassword)
{
  if (certificateFile.empty())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  if (certificateKeyPassword.empty())
  {
    LOG(WARNING) << "No password specified for certificate key file: " << certificateKeyFile;
  }

  certificateFile_ = certificateFile;
  certificateKeyFile_ = certificateKeyFile;
  certificateKeyPassword_ = certificateKeyPassword;
}

void WebServiceParameters::ClearClientCertificate()
{
  certificateFile_.clear();
  certificateKeyFile_.clear();
  certificateKeyPassword_.clear();
}

void WebServiceParameters::CheckClientCertificate() const
{
  if (!certificateFile_.empty() && !SystemToolbox::IsRegularFile(certificateFile_))
  {
    throw TessarkException(ErrorCode_InexistentFile,
                           "Cannot open certificate file: " + certificateFile_);
  }
  if (!certificateKeyFile_.empty() && !SystemToolbox::IsRegularFile(certificateKeyFile_))
  {
    throw TessarkException(ErrorCode_InexistentFile,
                           "Cannot open key file: " + certificateKeyFile_);
  }
}

void WebServiceParameters::AddHttpHeader(const std::string& key, const std::string& value)
{
  headers_[key] = value;
}

void WebServiceParameters::ListHttpHeaders(std::set<std::string>& target) const
{
  target = GetKeys(headers_);
}

bool WebServiceParameters::LookupHttpHeader(std::string& value, const std::string& key) const
{
  return Lookup(value, headers_, key);
}

bool WebServiceParameters::IsReservedKey(const std::string& key)
{
  return std::count(std::begin(RESERVED_KEYS), std::end(RESERVED_KEYS), key) != 0;
}

void WebServiceParameters::AddUserProperty(const std::string& key, const std::string& value)
{
  if (IsReservedKey(key))
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange,
                           "Cannot use this reserved key to name an user property: " + key);
  }
  userProperties_[key] = value;
}

void WebServiceParameters::ListUserProperties(std::set<std::string>& target) const
{
  target = GetKeys(userProperties_);
}

bool WebServiceParameters::LookupUserProperty(std::string& value, const std::string& key) const
{
  return Lookup(value, userProperties_, key);
}

bool WebServiceParameters::GetBooleanUserProperty(const std::string& key, bool defaultValue) const
{
  bool result = defaultValue;
  std::string text;
  if (LookupUserProperty(text, key) && !SerializationToolbox::ParseBoolean(result, text))
  {
    throw TessarkException(
        ErrorCode_BadFileFormat,
        "Bad value for a Boolean user property in the parameters of a Web service: Property \"" +
            key + "\" equals: " + text);
  }
  return result;
}

bool WebServiceParameters::IsAdvancedFormatNeeded() const
{
  // There is no key file or key password without a certificate file.
  return !certificateFile_.empty() || pkcs11Enabled_ || !headers_.empty() ||
         !userProperties_.empty() || HasTimeout();
}

void WebServiceParameters::Serialize(Json::Value& value, bool forceAdvancedFormat,
                                     bool includePasswords) const
{
  value = forceAdvancedFormat || IsAdvancedFormatNeeded() ? ToAdvancedFormat(includePasswords)
                                                          : ToSimpleFormat(includePasswords);
}

Json::Value WebServiceParameters::ToSimpleFormat(bool includePasswords) const
{
  Json::Value array(Json::arrayValue);
  array.append(url_);
  if (!username_.empty())
  {
    array.append(username_);
    array.append(includePasswords ? password_ : "");
  }
  return array;
}

Json::Value WebServiceParameters::ToAdvancedFormat(bool includePasswords) const
{
  Json::Value object = FormatCommonMembers();
  WriteUnlessEmpty(object, KEY_CERTIFICATE_KEY_FILE, certificateKeyFile_);
  SerializationToolbox::WriteMapOfStrings(object, headers_, KEY_HTTP_HEADERS);
  if (includePasswords)
  {
    if (!username_.empty())
    {
      object[KEY_PASSWORD] = password_;
    }
    WriteUnlessEmpty(object, KEY_CERTIFICATE_KEY_PASSWORD, certificateKeyPassword_);
  }
  return object;
}

void WebServiceParameters::FormatPublic(Json::Value& target) const
{
  target = FormatCommonMembers();
  target[KEY_URL] = MaskPassword(url_);
  SerializationToolbox::WriteSetOfStrings(target, GetKeys(headers_), KEY_HTTP_HEADERS);
  if (!username_.empty())
  {
    target[KEY_PASSWORD] = Json::nullValue;
  }
  if (!certificateFile_.empty())
  {
    target[KEY_CERTIFICATE_KEY_FILE] = Json::nullValue;
    target[KEY_CERTIFICATE_KEY_PASSWORD] = Json::nullValue;
  }
}

Json::Value WebServiceParameters::FormatCommonMembers() const
{
  Json::Value object(Json::objectValue);
  object[KEY_URL] = url_;
  object[KEY_PKCS11] = pkcs11Enabled_;
  object[KEY_TIMEOUT] = timeout_;
  WriteUnlessEmpty(object, KEY_USERNAME, username_);
  WriteUnlessEmpty(object, KEY_CERTIFICATE_FILE, certificateFile_);
  for (const auto& [key, value] : userProperties_)
  {
    object[key] = value;
  }
  return object;
}

void WebServiceParameters::Unserialize(const Json::Value& peer)
{
  try
  {
    if (peer.isArray())
    {
      FromSimpleFormat(peer);
    }
    else if (peer.isObject())
    {
      FromAdvancedFormat(peer);
    }
    else
    {
      throw TessarkException(ErrorCode_BadFileFormat);
    }
  }
  catch (const std::exception&)
  {
    // JsonCpp's errors end here. TessarkException is no std::exception, and passes.
    throw TessarkException(ErrorCode_BadFileFormat);
  }
}

void WebServiceParameters::FromSimpleFormat(const Json::Value& peer)
{
  pkcs11Enabled_ = false;
  timeout_ = 0;
  ClearClientCertificate();

  if (peer.size() == 2)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "The HTTP password is not provided");
  }
  if (peer.size() != 1 && peer.size() != 3)
  {
    throw TessarkException(ErrorCode_BadFileFormat);
  }

  SetUrl(peer[0].asString());
  if (peer.size() == 1)
  {
    ClearCredentials();
  }
  else
  {
    SetCredentials(peer[1].asString(), peer[2].asString());
  }
}

void WebServiceParameters::FromAdvancedFormat(const Json::Value& peer)
{
  const std::string url = GetStringMember(peer, KEY_URL);
  SetUrl(url.empty() ? GetStringMember(peer, KEY_URL_UPPER_CASE) : url);
  SetCredentials(GetStringMember(peer, KEY_USERNAME), GetStringMember(peer, KEY_PASSWORD));

  const std::string certificateFile = GetStringMember(peer, KEY_CERTIFICATE_FILE);
  if (certificateFile.empty())
  {
    ClearClientCertificate();
  }
  else
  {
    SetClientCertificate(certificateFile, GetStringMember(peer, KEY_CERTIFICATE_KEY_FILE),
                         GetStringMember(peer, KEY_CERTIFICATE_KEY_PASSWORD));
  }

  pkcs11Enabled_ = GetOptionalMember(peer, KEY_PKCS11, Json::booleanValue).asBool();

  headers_.clear();
  const Json::Value& headers = GetOptionalMember(peer, KEY_HTTP_HEADERS, Json::objectValue);
  for (const std::string& name : headers.getMemberNames())
  {
    headers_[name] = GetStringMember(headers, name);
  }

  userProperties_.clear();
  for (const std::string& name : peer.getMemberNames())
  {
    if (!IsReservedKey(name))
    {
      userProperties_[name] = GetUserProperty(peer, name);
    }
  }

  timeout_ = SerializationToolbox::ReadUnsignedInteger(peer, KEY_TIMEOUT, 0);
}
}  // namespace Tessark
