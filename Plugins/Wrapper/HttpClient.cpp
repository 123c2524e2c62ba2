#include "Plugins/Wrapper/HttpClient.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"
#include "Plugins/Wrapper/MemoryBuffer.h"
#include "Sources/ChunkedBuffer.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <cassert>
#include <locale>
#include <utility>

namespace TessarkPlugins
{
namespace
{
using Internals::NullIfEmpty;

constexpr const char* TRANSFER_ENCODING = "Transfer-Encoding";

class MemoryRequestBody : public HttpClient::IRequestBody
{
public:
  explicit MemoryRequestBody(const std::string& body) : body_(body), done_(body.empty()) {}

  bool ReadNextChunk(std::string& chunk) override
  {
    if (done_)
    {
      return false;
    }
    chunk = std::move(body_);
    done_ = true;
    return true;
  }

private:
  std::string body_;
  bool done_;
};

class MemoryAnswer : public HttpClient::IAnswer
{
public:
  void AddHeader(const std::string& key, const std::string& value) override
  {
    headers_[key] = value;
  }
  void AddChunk(const void* data, size_t size) override { body_.AddChunk(data, size); }

  void MoveTo(HttpHeaders& headers, std::string& body)
  {
    headers = std::move(headers_);
    body_.Flatten(body);
  }

private:
  HttpHeaders headers_;
  Tessark::ChunkedBuffer body_;
};

std::string ReadWhole(HttpClient::IRequestBody& body)
{
  std::string whole;
  for (std::string chunk; body.ReadNextChunk(chunk);)
  {
    whole += chunk;
  }
  return whole;
}

bool NamesTransferEncoding(const HttpHeaders::value_type& header)
{
  return boost::iequals(header.first, TRANSFER_ENCODING, std::locale::classic());
}

TessarkPluginErrorCode AnswerAddChunkCallback(void* answer, const void* data, uint32_t size)
{
  assert(answer != nullptr && (data != nullptr || size == 0));
  return RunGuarded([=] { static_cast<HttpClient::IAnswer*>(answer)->AddChunk(data, size); });
}

TessarkPluginErrorCode AnswerAddHeaderCallback(void* answer, const char* key, const char* value)
{
  assert(answer != nullptr && key != nullptr && value != nullptr);
  return RunGuarded([=] { static_cast<HttpClient::IAnswer*>(answer)->AddHeader(key, value); });
}
}  // namespace

// Lets the host pull a body through C callbacks. The current chunk is empty until the first Next().
class HttpClient::RequestBodyWrapper : private boost::noncopyable
{
public:
  explicit RequestBodyWrapper(IRequestBody& body) : body_(body) {}

  static uint8_t IsDone(void* request) { return Unwrap(request).done_; }
  static const void* GetChunkData(void* request) { return Unwrap(request).chunk_.data(); }
  static uint32_t GetChunkSize(void* request) { return Unwrap(request).chunkSize_; }

  static TessarkPluginErrorCode Next(void* request)
  {
    RequestBodyWrapper& that = Unwrap(request);
    return that.done_ ? TessarkPluginErrorCode_BadSequenceOfCalls
                      : RunGuarded([&that] { that.Advance(); });
  }

private:
  static RequestBodyWrapper& Unwrap(void* request)
  {
    assert(request != nullptr);
    return *static_cast<RequestBodyWrapper*>(request);
  }

  // The size is narrowed here, since GetChunkSize() has no way to report a failure.
  void Advance()
  {
    chunkSize_ = 0;
    done_ = !body_.ReadNextChunk(chunk_);
    if (!done_)
    {
      chunkSize_ = NarrowSize(chunk_.size());
    }
  }

  IRequestBody& body_;
  bool done_ = false;
  std::string chunk_;
  uint32_t chunkSize_ = 0;
};

void HttpClient::AddHeaders(const HttpHeaders& headers)
{
  for (const auto& [key, value] : headers)
  {
    AddHeader(key, value);
  }
}

void HttpClient::SetCredentials(const std::string& username, const std::string& password)
{
  username_ = username;
  password_ = password;
}

void HttpClient::SetCertificate(const std::string& certificateFile, const std::string& keyFile,
                                const std::string& keyPassword)
{
  certificateFile_ = certificateFile;
  certificateKeyFile_ = keyFile;
  certificateKeyPassword_ = keyPassword;
}

void HttpClient::ClearBody()
{
  SetBody(std::string());
}

void HttpClient::SwapBody(std::string& body)
{
  fullBody_.swap(body);
  chunkedBody_ = nullptr;
}

void HttpClient::SetBody(const std::string& body)
{
  fullBody_ = body;
  chunkedBody_ = nullptr;
}

void HttpClient::SetBody(IRequestBody& body)
{
  fullBody_.clear();
  chunkedBody_ = &body;
}

void HttpClient::Execute()
{
  HttpHeaders answerHeaders;
  std::string answerBody;
  Execute(answerHeaders, answerBody);
}

void HttpClient::Execute(IAnswer& answer)
{
  if (allowChunkedTransfers_)
  {
    MemoryRequestBody fullBody(fullBody_);
    ExecuteWithStream(httpStatus_, answer, chunkedBody_ != nullptr ? *chunkedBody_ : fullBody);
    return;
  }

  HttpHeaders answerHeaders;
  std::string answerBody;
  Execute(answerHeaders, answerBody);
  for (const auto& [key, value] : answerHeaders)
  {
    answer.AddHeader(key, value);
  }
  if (!answerBody.empty())
  {
    answer.AddChunk(answerBody.data(), answerBody.size());
  }
}

void HttpClient::Execute(HttpHeaders& answerHeaders, std::string& answerBody)
{
  if (allowChunkedTransfers_)
  {
    MemoryAnswer answer;
    Execute(answer);
    answer.MoveTo(answerHeaders, answerBody);
  }
  else if (chunkedBody_ != nullptr)
  {
    ExecuteWithoutStream(httpStatus_, answerHeaders, answerBody, ReadWhole(*chunkedBody_));
  }
  else
  {
    ExecuteWithoutStream(httpStatus_, answerHeaders, answerBody, fullBody_);
  }
}

void HttpClient::Execute(HttpHeaders& answerHeaders, Json::Value& answerBody)
{
  std::string text;
  Execute(answerHeaders, text);
  if (!ReadJson(answerBody, text))
  {
    LogAndRaise("Cannot convert HTTP answer body to JSON", Tessark::ErrorCode_BadFileFormat);
  }
}

template <typename Record>
Record HttpClient::Describe(uint16_t& httpStatus, const PluginHttpHeaders& headers) const
{
  Record record{};
  record.httpStatus = &httpStatus;
  record.method = method_;
  record.url = url_.c_str();
  record.headersCount = headers.GetSize();
  record.headersKeys = headers.GetKeys();
  record.headersValues = headers.GetValues();
  record.username = NullIfEmpty(username_);
  record.password = NullIfEmpty(password_);
  record.timeout = timeout_;
  record.pkcs11 = pkcs11_;
  if (!certificateFile_.empty())
  {
    record.certificateFile = certificateFile_.c_str();
    record.certificateKeyFile = certificateKeyFile_.c_str();
    record.certificateKeyPassword = certificateKeyPassword_.c_str();
  }
  return record;
}

void HttpClient::ExecuteWithStream(uint16_t& httpStatus, IAnswer& answer, IRequestBody& body) const
{
  PluginHttpHeaders headers(headers_);
  if ((method_ == TessarkPluginHttpMethod_Post || method_ == TessarkPluginHttpMethod_Put) &&
      std::none_of(headers_.begin(), headers_.end(), NamesTransferEncoding))
  {
    headers.AddStaticString(TRANSFER_ENCODING, "chunked");
  }

  RequestBodyWrapper request(body);
  auto record = Describe<_TessarkPluginChunkedHttpClient>(httpStatus, headers);
  record.answer = &answer;
  record.answerAddChunk = AnswerAddChunkCallback;
  record.answerAddHeader = AnswerAddHeaderCallback;
  record.request = &request;
  record.requestIsDone = RequestBodyWrapper::IsDone;
  record.requestChunkData = RequestBodyWrapper::GetChunkData;
  record.requestChunkSize = RequestBodyWrapper::GetChunkSize;
  record.requestNext = RequestBodyWrapper::Next;
  CheckSuccess(InvokeService(_TessarkPluginService_ChunkedHttpClient, &record));
}

void HttpClient::ExecuteWithoutStream(uint16_t& httpStatus, HttpHeaders& answerHeaders,
                                      std::string& answerBody, const std::string& body) const
{
  const PluginHttpHeaders headers(headers_);
  TessarkPluginMemoryBuffer bodyBlock{};
  TessarkPluginMemoryBuffer headersBlock{};
  auto record = Describe<_TessarkPluginCallHttpClient2>(httpStatus, headers);
  record.answerBody = &bodyBlock;
  record.answerHeaders = &headersBlock;
  record.body = NullIfEmpty(body);
  record.bodySize = NarrowSize(body.size());
  CheckSuccess(InvokeService(_TessarkPluginService_CallHttpClient2, &record));

  MemoryBuffer receivedBody;
  MemoryBuffer receivedHeaders;
  receivedBody.Assign(bodyBlock);
  receivedHeaders.Assign(headersBlock);
  DecodeHttpHeaders(answerHeaders, receivedHeaders);
  receivedBody.ToString(answerBody);
}
}  // namespace TessarkPlugins
