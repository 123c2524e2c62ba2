/*
 * Cuts a multipart body into parts as its chunks arrive, and holds back only the bytes that cannot
 * be parsed yet. A chunk is parsed in place while nothing is held back; otherwise it joins the
 * buffer, which is flattened and parsed again from time to time, and once more on closing.
 * ParseBlock() skips the preamble, then lets ParsePart() consume one part after another until
 * bytes are missing or the closing boundary is met. The handler runs inside these calls and must
 * be set before the first chunk.
 */
#include "Sources/HttpServer/MultipartStreamReader.h"

#include "Sources/HttpServer/HeaderSyntax.h"
#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Sources/ViewBytes.h"

#include <algorithm>
#include <cstdint>

namespace Tessark
{
namespace
{
using HttpHeaders = MultipartStreamReader::HttpHeaders;

constexpr std::string_view ENDLINE = "\r\n";

std::optional<size_t> Find(CStringMatcher& matcher, std::string_view bytes)
{
  if (!matcher.Apply(bytes.data(), bytes.data() + bytes.size()))
  {
    return std::nullopt;
  }
  return matcher.GetMatchBegin() - bytes.data();
}

// Whether the bytes agree with the expected text for as long as both last.
bool MayStartWith(std::string_view bytes, std::string_view expected)
{
  // With "--abc" expected, both "--a" and "--abcd" agree, and so does an empty text, since more
  // bytes may follow.
  return Toolbox::StartsWith(expected, bytes.substr(0, expected.size()));
}

HttpHeaders ParseHeaders(std::string_view lines)
{
  HttpHeaders headers;
  // The text normally starts with the line end of the boundary, which gives a first line without a
  // colon that is dropped here. A repeated header keeps its last value.
  for (const std::string& line : HeaderSyntax::Cut(lines, '\n'))
  {
    if (const auto header = HeaderSyntax::SplitPair(line, ':'))
    {
      headers[HeaderSyntax::ToLowerCase(header->first)] = header->second;
    }
  }
  return headers;
}
}  // namespace

MultipartStreamReader::MultipartStreamReader(const std::string& boundary) :
  headersMatcher_("\r\n\r\n"), boundaryMatcher_("--" + boundary)
{
}

void MultipartStreamReader::SetBlockSize(size_t size)
{
  // AddChunk() divides by the block size.
  if (size == 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  blockSize_ = size;
}

void MultipartStreamReader::AddChunk(const void* chunk, size_t size)
{
  if (size == 0 || handler_ == nullptr || state_ == State_Done)
  {
    return;
  }

  const std::string_view bytes = ViewBytes(chunk, size);
  const size_t buffered = buffer_.GetNumBytes();
  if (buffered == 0)
  {
    ParseBlock(bytes);
  }
  else
  {
    buffer_.AddChunk(bytes.data(), bytes.size());
    // With a block size of 10, growing from 8 to 12 bytes parses (0 against 1), but growing from
    // 12 to 19 does not.
    if (buffered / blockSize_ != buffer_.GetNumBytes() / blockSize_)
    {
      ParseStream();
    }
  }
}

void MultipartStreamReader::AddChunk(const std::string& chunk)
{
  AddChunk(chunk.data(), chunk.size());
}

void MultipartStreamReader::CloseStream()
{
  ParseStream();

  // What is left is known to start like a boundary line. Any byte beyond it belongs to a part.
  if (state_ == State_Content &&
      buffer_.GetNumBytes() > boundaryMatcher_.GetPattern().size() + ENDLINE.size())
  {
    throw TessarkException(ErrorCode_NetworkProtocol, "The multipart stream ends inside a part");
  }
}

void MultipartStreamReader::ParseStream()
{
  std::string block;
  // ParseBlock() puts the unparsed tail back into the buffer, so the buffer has to be empty by
  // then, or bytes would be duplicated.
  buffer_.Flatten(block);
  ParseBlock(block);
}

void MultipartStreamReader::ParseBlock(std::string_view block)
{
  if (state_ == State_UnusedArea)
  {
    // Without a match the whole block is kept, as its end may hold the first half of a boundary.
    if (const std::optional<size_t> preambleSize = Find(boundaryMatcher_, block))
    {
      block.remove_prefix(*preambleSize);
      state_ = State_Content;
    }
  }

  while (state_ == State_Content && ParsePart(block))
  {
  }

  // Whatever follows the closing boundary is dropped.
  if (state_ != State_Done)
  {
    buffer_.AddChunk(block.data(), block.size());
  }
}

bool MultipartStreamReader::ParsePart(std::string_view& bytes)
{
  const std::string& boundary = boundaryMatcher_.GetPattern();
  // substr() throws for a position beyond the end, hence the minimum when only a piece of the
  // boundary has arrived.
  const std::string_view afterBoundary = bytes.substr(std::min(boundary.size(), bytes.size()));

  if (!MayStartWith(bytes, boundary) ||
      !(MayStartWith(afterBoundary, ENDLINE) || MayStartWith(afterBoundary, "--")))
  {
    throw TessarkException(ErrorCode_NetworkProtocol,
                           "Garbage between two items in a multipart stream");
  }
  if (Toolbox::StartsWith(afterBoundary, "--"))
  {
    state_ = State_Done;
    return false;
  }

  // The search includes the boundary's own line end, which the empty line follows at once in a part
  // without headers.
  const std::optional<size_t> headersSize = Find(headersMatcher_, afterBoundary);
  if (!headersSize)
  {
    return false;
  }
  const HttpHeaders headers = ParseHeaders(afterBoundary.substr(0, *headersSize));
  const std::string_view content =
      afterBoundary.substr(*headersSize + headersMatcher_.GetPattern().size());

  const std::optional<size_t> size = FindContentSize(headers, content);
  // The line end after the content must have arrived too. Until then the part stays whole, and its
  // headers are read again at the next attempt.
  if (!size || content.size() < *size + ENDLINE.size())
  {
    return false;
  }
  if (content.substr(*size, ENDLINE.size()) != ENDLINE)
  {
    throw TessarkException(ErrorCode_NetworkProtocol, "No endline at the end of a part");
  }

  handler_->HandlePart(headers, content.data(), *size);
  bytes = content.substr(*size + ENDLINE.size());
  return true;
}

std::optional<size_t> MultipartStreamReader::FindContentSize(const HttpHeaders& headers,
                                                             std::string_view bytes)
{
  // A declared length takes precedence over the search, so such content may itself contain the
  // boundary.
  if (const auto header = headers.find("content-length"); header != headers.end())
  {
    int64_t length;
    if (!SerializationToolbox::ParseInteger64(length, header->second) || length < 0)
    {
      throw TessarkException(ErrorCode_ParameterOutOfRange);
    }
    return length;
  }

  const std::optional<size_t> distance = Find(boundaryMatcher_, bytes);
  if (!distance)
  {
    return std::nullopt;
  }
  // The line end before the boundary is not content: a boundary found at 7 means 5 bytes, and one
  // found at 0 or 1 leaves no room for it.
  if (*distance < ENDLINE.size())
  {
    throw TessarkException(ErrorCode_NetworkProtocol);
  }
  return *distance - ENDLINE.size();
}
}  // namespace Tessark
