#pragma once

#include <json/forwards.h>

#include <map>
#include <set>
#include <string>

namespace Tessark
{
// How to reach a remote HTTP or HTTPS service. A plain value that does no network traffic.
//
// It has two JSON forms: the simple one, [url] or [url, username, password], and the advanced one,
// an object in which every member without a reserved name is a user property.
class WebServiceParameters
{
public:
  using Dictionary = std::map<std::string, std::string>;

  // Port 8042 of the loopback address, and nothing else set.
  WebServiceParameters();

  // Raises as Unserialize does.
  explicit WebServiceParameters(const Json::Value& serialized);

  // Always ends with '/'.
  const std::string& GetUrl() const { return url_; }

  // Raises BadFileFormat for an empty URL, and for a scheme other than "http" or "https". A URL
  // without a scheme is accepted.
  void SetUrl(const std::string& url);

  // Raises BadFileFormat for a password without a user name.
  void SetCredentials(const std::string& username, const std::string& password);
  void ClearCredentials();
  const std::string& GetUsername() const { return username_; }
  const std::string& GetPassword() const { return password_; }

  // Raises ParameterOutOfRange for an empty certificateFile. Does not look at the files.
  void SetClientCertificate(const std::string& certificateFile,
                            const std::string& certificateKeyFile,
                            const std::string& certificateKeyPassword);
  void ClearClientCertificate();
  const std::string& GetCertificateFile() const { return certificateFile_; }
  const std::string& GetCertificateKeyFile() const { return certificateKeyFile_; }
  const std::string& GetCertificateKeyPassword() const { return certificateKeyPassword_; }

  // Raises InexistentFile when the certificate or its key is set but is not a regular file.
  void CheckClientCertificate() const;

  void SetPkcs11Enabled(bool enabled) { pkcs11Enabled_ = enabled; }
  bool IsPkcs11Enabled() const { return pkcs11Enabled_; }

  // 0 means none.
  void SetTimeout(unsigned int seconds) { timeout_ = seconds; }
  unsigned int GetTimeout() const { return timeout_; }
  bool HasTimeout() const { return timeout_ != 0; }

  // Replaces a header of the same name; names are case-sensitive.
  void AddHttpHeader(const std::string& key, const std::string& value);
  void ClearHttpHeaders() { headers_.clear(); }
  const Dictionary& GetHttpHeaders() const { return headers_; }
  void ListHttpHeaders(std::set<std::string>& target) const;
  bool LookupHttpHeader(std::string& value, const std::string& key) const;

  // True for the member names that the advanced form gives a meaning.
  static bool IsReservedKey(const std::string& key);

  // Replaces a property of the same name. Raises ParameterOutOfRange for a reserved key.
  void AddUserProperty(const std::string& key, const std::string& value);
  void ClearUserProperties() { userProperties_.clear(); }
  const Dictionary& GetUserProperties() const { return userProperties_; }
  void ListUserProperties(std::set<std::string>& target) const;
  bool LookupUserProperty(std::string& value, const std::string& key) const;

  // Raises BadFileFormat for a property other than "0", "false", "1" or "true".
  bool GetBooleanUserProperty(const std::string& key, bool defaultValue) const;

  // True when anything but the URL and the credentials is set.
  bool IsAdvancedFormatNeeded() const;

  // The URL and the header values are written as they are, even without includePasswords: for
  // display, use FormatPublic.
  void Serialize(Json::Value& value, bool forceAdvancedFormat, bool includePasswords) const;

  // Reads either form; the simple one keeps the headers and user properties set before. Raises
  // BadFileFormat, or BadParameterType for a timeout out of range. Discard the object then: it may
  // be partly updated.
  void Unserialize(const Json::Value& peer);

  // An object for display, without the passwords, the key file's path and the headers' values.
  // A password inside the URL is shown as "***".
  void FormatPublic(Json::Value& target) const;

private:
  void FromSimpleFormat(const Json::Value& peer);
  void FromAdvancedFormat(const Json::Value& peer);
  Json::Value ToSimpleFormat(bool includePasswords) const;
  Json::Value ToAdvancedFormat(bool includePasswords) const;
  Json::Value FormatCommonMembers() const;

  std::string url_;
  std::string username_;
  std::string password_;
  std::string certificateFile_;
  std::string certificateKeyFile_;
  std::string certificateKeyPassword_;
  bool pkcs11Enabled_ = false;
  Dictionary headers_;
  Dictionary userProperties_;
  unsigned int timeout_ = 0;
};
}  // namespace Tessark
