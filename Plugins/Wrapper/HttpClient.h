#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/HttpHeaders.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace TessarkPlugins
{
// An outgoing HTTP request, which the host carries out.
class HttpClient : private boost::noncopyable
{
public:
  // The two interfaces are called on the thread that runs Execute(). An exception of theirs fails
  // the request, and comes back as the code with which the host reports that.
  class IRequestBody : private boost::noncopyable
  {
  public:
    virtual ~IRequestBody() = default;

    // False when the body is exhausted.
    virtual bool ReadNextChunk(std::string& chunk) = 0;
  };

  class IAnswer : private boost::noncopyable
  {
  public:
    virtual ~IAnswer() = default;
    virtual void AddHeader(const std::string& key, const std::string& value) = 0;
    virtual void AddChunk(const void* data, size_t size) = 0;
  };

  // That of the last answer; 0 before any.
  uint16_t GetHttpStatus() const { return httpStatus_; }

  // GET at first.
  void SetMethod(TessarkPluginHttpMethod method) { method_ = method; }

  const std::string& GetUrl() const { return url_; }
  void SetUrl(const std::string& url) { url_ = url; }

  void SetHeaders(const HttpHeaders& headers) { headers_ = headers; }

  // A key that is already there takes the new value.
  void AddHeader(const std::string& key, const std::string& value) { headers_[key] = value; }
  void AddHeaders(const HttpHeaders& headers);

  void SetCredentials(const std::string& username, const std::string& password);
  void ClearCredentials() { SetCredentials("", ""); }

  // Without a certificate file, the key and its password are not passed on either.
  void SetCertificate(const std::string& certificateFile, const std::string& keyFile,
                      const std::string& keyPassword);
  void ClearCertificate() { SetCertificate("", "", ""); }

  // The host decides what these two mean.
  void SetTimeout(unsigned int timeout) { timeout_ = timeout; }
  void SetPkcs11(bool pkcs11) { pkcs11_ = pkcs11; }

  // Allowed at first. Otherwise, both bodies pass through memory in one piece.
  bool IsChunkedTransfersAllowed() const { return allowChunkedTransfers_; }
  void SetChunkedTransfersAllowed(bool allow) { allowChunkedTransfers_ = allow; }

  // Each of these replaces the previous body, of either kind.
  void ClearBody();
  void SwapBody(std::string& body);
  void SetBody(const std::string& body);

  // The caller keeps `body` alive until the request has run.
  void SetBody(IRequestBody& body);

  // These raise the host's code when it fails.
  void Execute();
  void Execute(IAnswer& answer);
  void Execute(HttpHeaders& answerHeaders, std::string& answerBody);

  // Also raises BadFileFormat for an answer that is not JSON.
  void Execute(HttpHeaders& answerHeaders, Json::Value& answerBody);

private:
  class RequestBodyWrapper;

  // The fields that the records of both kinds of request have in common.
  template <typename Record>
  Record Describe(uint16_t& httpStatus, const PluginHttpHeaders& headers) const;

  void ExecuteWithStream(uint16_t& httpStatus, IAnswer& answer, IRequestBody& body) const;
  void ExecuteWithoutStream(uint16_t& httpStatus, HttpHeaders& answerHeaders,
                            std::string& answerBody, const std::string& body) const;

  uint16_t httpStatus_ = 0;
  TessarkPluginHttpMethod method_ = TessarkPluginHttpMethod_Get;
  std::string url_;
  HttpHeaders headers_;
  std::string username_;
  std::string password_;
  uint32_t timeout_ = 0;
  std::string certificateFile_;
  std::string certificateKeyFile_;
  std::string certificateKeyPassword_;
  bool pkcs11_ = false;
  std::string fullBody_;
  IRequestBody* chunkedBody_ = nullptr;  // Not owned.
  bool allowChunkedTransfers_ = true;
};

// Answers and raises as MemoryBuffer::HttpGet() does.
bool HttpDelete(const std::string& url, const std::string& username, const std::string& password);
}  // namespace TessarkPlugins
