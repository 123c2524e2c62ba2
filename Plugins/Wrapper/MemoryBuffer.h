#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/HttpHeaders.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace TessarkPlugins
{
class TessarkImage;

// Owns a block of bytes that the host allocated, or none. Without a context the block cannot be
// released: the destructor then leaves it behind.
//
// Whatever fills the buffer first releases its content, so no argument may point into it. After a
// failure of the host, the buffer is empty.
class MemoryBuffer : private boost::noncopyable
{
public:
  MemoryBuffer() = default;
  ~MemoryBuffer();

  // For a service to fill. The buffer must hold no block.
  TessarkPluginMemoryBuffer* operator*() { return &buffer_; }

  // Null when the size is 0.
  const void* GetData() const { return IsEmpty() ? nullptr : buffer_.data; }
  void* GetData() { return IsEmpty() ? nullptr : buffer_.data; }

  size_t GetSize() const { return buffer_.size; }
  bool IsEmpty() const { return buffer_.size == 0 || buffer_.data == nullptr; }

  void Clear();
  void Swap(MemoryBuffer& other);

  // Takes ownership of the block, and empties `other`.
  void Assign(TessarkPluginMemoryBuffer& other);

  // The caller owns the block.
  TessarkPluginMemoryBuffer Release();

  // Copy into a new block; with a null `buffer` the block is left for the caller to fill through
  // GetData(). Raise NotEnoughMemory when the host fails, and for 4 GiB or more, in which case the
  // content stays.
  void Assign(const void* buffer, size_t size);
  void Assign(const std::string& s);
  void AssignJson(const Json::Value& value);

  void ToString(std::string& target) const;

  // Raises InternalError when empty, and BadFileFormat when the content is not JSON.
  void ToJson(Json::Value& target) const;

  // These receive the body of an answer from the host's own REST API, or from any URL. They answer
  // false when the resource does not exist, and raise the host's code for any other failure. An
  // empty user name or password is none. Beware that a string converts to a JSON body, quotes and
  // all: raw bytes go with their size.
  bool RestApiGet(const std::string& uri, bool applyPlugins);
  bool RestApiGet(const std::string& uri, const HttpHeaders& httpHeaders, bool applyPlugins);
  bool RestApiPost(const std::string& uri, const void* body, size_t bodySize, bool applyPlugins);
  bool RestApiPost(const std::string& uri, const Json::Value& body, bool applyPlugins);
  bool RestApiPut(const std::string& uri, const void* body, size_t bodySize, bool applyPlugins);
  bool RestApiPut(const std::string& uri, const Json::Value& body, bool applyPlugins);
  bool HttpGet(const std::string& url, const std::string& username, const std::string& password);
  bool HttpPost(const std::string& url, const std::string& body, const std::string& username,
                const std::string& password);
  bool HttpPut(const std::string& url, const std::string& body, const std::string& username,
               const std::string& password);

  // These raise the host's code when it fails.
  void ReadFile(const std::string& path);
  void GetDicomInstance(const std::string& instanceId);
  void GetDicomQuery(const TessarkPluginWorklistQuery* query);
  void CreateDicom(const Json::Value& tags, TessarkPluginCreateDicomFlags flags);
  void CreateDicom(const Json::Value& tags, const TessarkImage& pixelData,
                   TessarkPluginCreateDicomFlags flags);

  // Converts the DICOM file that the buffer holds. Raises InternalError when the host fails.
  void DicomToJson(Json::Value& target, TessarkPluginDicomToJsonFormat format,
                   TessarkPluginDicomToJsonFlags flags, uint32_t maxStringLength) const;

private:
  // Empties the buffer, and returns it for a service to fill.
  TessarkPluginMemoryBuffer* Prepare();

  // CheckSuccess() and CheckFound(), forgetting whatever a failed service left in the record.
  void Check(TessarkPluginErrorCode code, SourceLine where = SourceLine());
  bool CheckHttp(TessarkPluginErrorCode code, SourceLine where = SourceLine());
  TessarkPluginErrorCode ForgetOnFailure(TessarkPluginErrorCode code);

  bool SendToRestApi(_TessarkPluginService service, const std::string& uri, const void* body,
                     size_t bodySize);
  void CreateDicomWithImage(const Json::Value& tags, const TessarkPluginImage* pixelData,
                            TessarkPluginCreateDicomFlags flags);

  TessarkPluginMemoryBuffer buffer_{};
};
}  // namespace TessarkPlugins
