#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Plugins/Wrapper/HttpHeaders.h"

#include <boost/noncopyable.hpp>
#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace TessarkPlugins
{
class MemoryBuffer;

// The other Tessark servers that the host knew at construction. An index that is not below
// GetPeersCount() raises ParameterOutOfRange.
class TessarkPeers : private boost::noncopyable
{
public:
  // Raises Plugin when the host cannot list or name its peers. If it cannot count them, there are
  // none.
  TessarkPeers();

  size_t GetPeersCount() const { return index_.size(); }

  // For the requests that give none of their own. The host decides what it means.
  uint32_t GetTimeout() const { return timeout_; }
  void SetTimeout(unsigned int timeout) { timeout_ = timeout; }

  bool LookupName(size_t& target, const std::string& name) const;

  // These raise Plugin when the host fails, and UnknownResource for an unknown name.
  std::string GetPeerName(size_t index) const;
  std::string GetPeerUrl(size_t index) const;
  std::string GetPeerUrl(const std::string& name) const;

  // False when the host has no such property, or fails. An unknown name raises UnknownResource.
  bool LookupUserProperty(std::string& value, size_t index, const std::string& key) const;
  bool LookupUserProperty(std::string& value, const std::string& peerName,
                          const std::string& key) const;

  // A request answers true when the peer gave the status 200. With any other status, a buffer still
  // receives the answer. When the host fails or the name is unknown, it answers false and writes
  // nothing.
  bool DoGet(MemoryBuffer& target, size_t index, const std::string& uri,
             const HttpHeaders& headers) const;
  bool DoGet(MemoryBuffer& target, const std::string& name, const std::string& uri,
             const HttpHeaders& headers) const;
  bool DoPost(MemoryBuffer& target, size_t index, const std::string& uri, const std::string& body,
              const HttpHeaders& headers) const;
  bool DoPost(MemoryBuffer& target, const std::string& name, const std::string& uri,
              const std::string& body, const HttpHeaders& headers) const;
  bool DoPost(MemoryBuffer& target, size_t index, const std::string& uri, const std::string& body,
              const HttpHeaders& headers, unsigned int timeout) const;
  bool DoPost(MemoryBuffer& target, HttpHeaders& answerHeaders, size_t index,
              const std::string& uri, const std::string& body, const HttpHeaders& headers,
              unsigned int timeout) const;
  bool DoPut(size_t index, const std::string& uri, const std::string& body,
             const HttpHeaders& headers) const;
  bool DoPut(const std::string& name, const std::string& uri, const std::string& body,
             const HttpHeaders& headers) const;
  bool DoDelete(size_t index, const std::string& uri, const HttpHeaders& headers) const;
  bool DoDelete(const std::string& name, const std::string& uri, const HttpHeaders& headers) const;

  // These write `target` only with the status 200, and then raise as MemoryBuffer::ToJson() does.
  bool DoGet(Json::Value& target, size_t index, const std::string& uri,
             const HttpHeaders& headers) const;
  bool DoGet(Json::Value& target, const std::string& name, const std::string& uri,
             const HttpHeaders& headers) const;
  bool DoPost(Json::Value& target, size_t index, const std::string& uri, const std::string& body,
              const HttpHeaders& headers) const;
  bool DoPost(Json::Value& target, const std::string& name, const std::string& uri,
              const std::string& body, const HttpHeaders& headers) const;
  bool DoPost(Json::Value& target, size_t index, const std::string& uri, const std::string& body,
              const HttpHeaders& headers, unsigned int timeout) const;
  bool DoPost(Json::Value& target, HttpHeaders& answerHeaders, size_t index, const std::string& uri,
              const std::string& body, const HttpHeaders& headers, unsigned int timeout) const;

private:
  struct FreePeers
  {
    void operator()(TessarkPluginPeers* peers) const;
  };

  uint32_t CheckIndex(size_t index) const;
  size_t GetPeerIndex(const std::string& name) const;

  // The host keeps the text. Null when it fails or has none.
  const char* LookupProperty(_TessarkPluginService service, uint32_t index, const char* key) const;
  std::string GetProperty(_TessarkPluginService service, uint32_t index) const;

  // `answerHeaders` is null when they are not wanted.
  bool Call(MemoryBuffer& target, HttpHeaders* answerHeaders, TessarkPluginHttpMethod method,
            size_t index, const std::string& uri, const std::string& body,
            const HttpHeaders& headers, uint32_t timeout) const;

  std::unique_ptr<TessarkPluginPeers, FreePeers> peers_;
  std::map<std::string, uint32_t> index_;
  uint32_t timeout_ = 0;
};
}  // namespace TessarkPlugins
