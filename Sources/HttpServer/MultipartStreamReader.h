#pragma once

#include "Sources/ChunkedBuffer.h"
#include "Sources/HttpServer/CStringMatcher.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tessark
{
// Reads one multipart body while it arrives, and hands each complete part to a handler. The parts
// do not depend on how the body is cut into chunks. Not thread-safe.
//
// AddChunk() and CloseStream() raise NetworkProtocol for a malformed body and ParameterOutOfRange
// for a bad "content-length", possibly after some parts were delivered. After any exception, the
// handler's included, the body must be abandoned.
class MultipartStreamReader : private boost::noncopyable
{
public:
  // The names are in lower case.
  using HttpHeaders = std::map<std::string, std::string>;

  class IHandler : private boost::noncopyable
  {
  public:
    virtual ~IHandler() = default;

    // The bytes are valid only during the call.
    virtual void HandlePart(const HttpHeaders& headers, const void* part, size_t size) = 0;
  };

  // The boundary as in the Content-Type header, without the leading "--".
  explicit MultipartStreamReader(const std::string& boundary);

  // Does not take ownership. Bytes added while there is no handler are discarded.
  void SetHandler(IHandler& handler) { handler_ = &handler; }

  // Once a chunk has ended inside a part, parsing waits until the bytes held back cross a multiple
  // of the block size (10 MiB at first). Smaller blocks deliver sooner, but re-read those bytes
  // more often. Raises ParameterOutOfRange for 0.
  void SetBlockSize(size_t size);
  size_t GetBlockSize() const { return blockSize_; }

  void AddChunk(const void* chunk, size_t size);
  void AddChunk(const std::string& chunk);

  // Delivers the parts still held back. Raises NetworkProtocol when the body ends inside a part,
  // but not when only its closing boundary is missing.
  void CloseStream();

  // Looks up the header "content-type".
  static bool GetMainContentType(std::string& contentType, const HttpHeaders& headers);

  // Reads 'multipart/related; type="application/dicom"; boundary=abc'. The content type and the
  // subtype come in lower case. True when there is a non-empty boundary. A parameter is split at
  // its first "=", and one without "=" is ignored.
  static bool ParseMultipartContentType(std::string& contentType, std::string& subType,
                                        std::string& boundary,
                                        const std::string& contentTypeHeader);

  // Reads 'form-data; name="a"; flag'. The main value and the names come in lower case. A parameter
  // is split at its first "=". False when the main value is empty or a name is repeated.
  static bool ParseHeaderArguments(std::string& main, std::map<std::string, std::string>& arguments,
                                   const std::string& header);

private:
  enum State
  {
    State_UnusedArea,  // Before the first boundary.
    State_Content,     // The bytes not parsed yet start where a boundary is due.
    State_Done         // After the closing boundary.
  };

  void ParseStream();

  // Buffers the tail of the block that cannot be parsed yet.
  void ParseBlock(std::string_view block);

  // Consumes the boundary at the start of the bytes and delivers the part after it. False, with the
  // bytes untouched, when more are needed or when that boundary is the closing one.
  bool ParsePart(std::string_view& bytes);

  // Nothing when the end of the content, which starts the bytes, is not known yet.
  std::optional<size_t> FindContentSize(const HttpHeaders& headers, std::string_view bytes);

  State state_ = State_UnusedArea;
  IHandler* handler_ = nullptr;
  CStringMatcher headersMatcher_;
  CStringMatcher boundaryMatcher_;
  ChunkedBuffer buffer_;
  size_t blockSize_ = 10 * 1024 * 1024;
};
}  // namespace Tessark
