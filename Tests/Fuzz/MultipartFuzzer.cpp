#include "Sources/HttpServer/MultipartStreamReader.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace Tessark;
using Fuzzing::Require;

namespace
{
// What reading a body gives: the delivered parts, and the error if there was one.
struct Outcome : MultipartStreamReader::IHandler
{
  Outcome(std::string_view body, std::size_t chunkSize, std::size_t blockSize)
  {
    MultipartStreamReader reader("b");
    reader.SetHandler(*this);
    reader.SetBlockSize(blockSize);
    try
    {
      for (std::size_t start = 0; start < body.size(); start += chunkSize)
      {
        // A block of the exact size, so that the sanitizer sees a read beyond it.
        const std::string_view piece = body.substr(start, chunkSize);
        const std::vector<char> chunk(piece.begin(), piece.end());
        reader.AddChunk(chunk.data(), chunk.size());
      }
      reader.CloseStream();
    }
    catch (const TessarkException& e)
    {
      Require(e.GetErrorCode() == ErrorCode_NetworkProtocol ||
              e.GetErrorCode() == ErrorCode_ParameterOutOfRange);
      error = std::string(e.What()) + e.GetDetails();
    }
  }

  void HandlePart(const MultipartStreamReader::HttpHeaders& headers, const void* part,
                  std::size_t size) override
  {
    parts.emplace_back(headers, std::string(static_cast<const char*>(part), size));
  }

  std::vector<std::pair<MultipartStreamReader::HttpHeaders, std::string>> parts;
  std::string error;
};

void ParseAsHeaderValue(const std::string& header)
{
  std::string main, subType, boundary;
  MultipartStreamReader::HttpHeaders arguments;
  MultipartStreamReader::ParseHeaderArguments(main, arguments, header);

  const bool found =
      MultipartStreamReader::ParseMultipartContentType(main, subType, boundary, header);
  Require(found == !boundary.empty());
}
}  // namespace

// The input is a chunk size, a block size and a body, which must read the same in chunks as whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  Fuzzing::SilenceLog();
  if (size < 2)
  {
    return 0;
  }

  const std::string body(data + 2, data + size);
  const Outcome whole(body, size, size);
  const Outcome chunked(body, data[0] + 1, data[1] + 1);
  Require(whole.parts == chunked.parts && whole.error == chunked.error);

  ParseAsHeaderValue(body);
  return 0;
}
