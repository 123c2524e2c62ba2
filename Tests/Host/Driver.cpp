// Loads this build's plugin into the substitute host and serves requests, so that a program in
// another process can judge the answers, and outlive the plugin's death.
//
// A message on the standard input or output is one line of JSON, then "size" bytes. Requests:
//
//   {"request": "decode", "frame": 0}            and a DICOM file; answered with the pixels
//   {"request": "transcode", "syntaxes": [...]}  and a DICOM file; answered with the new file
//   {"request": "route", "path": "/..."}         answered with the body of a GET
//
// Each reply has "succeeded", "log", "misuse", "peakMemory" and "memoryBefore", and with pixels
// "format", "width" and "height". The first one comes unasked, for the plugin's start-up. The peak
// is that of the request alone, and the memory before it counts the request's bytes.

#include "Tests/Host/SubstituteHost.h"

#include <boost/algorithm/string/join.hpp>
#include <json/reader.h>
#include <json/writer.h>

#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

using namespace Tessark::Testing;

namespace
{
struct Reply
{
  Json::Value header;
  std::string payload;
};

Reply MakeReply(bool succeeded, std::string payload = {})
{
  Reply reply{Json::objectValue, std::move(payload)};
  reply.header["succeeded"] = succeeded;
  return reply;
}

Reply Decode(SubstituteHost& host, std::string_view dicom, uint32_t frameIndex)
{
  Decoded decoded = host.Decode(dicom, frameIndex);
  if (!decoded.picture)
  {
    return MakeReply(false);
  }

  Reply reply = MakeReply(true, std::move(decoded.picture->pixels));
  reply.header["format"] = static_cast<int>(decoded.picture->format);
  reply.header["width"] = decoded.picture->width;
  reply.header["height"] = decoded.picture->height;
  return reply;
}

Reply Transcode(SubstituteHost& host, std::string_view dicom, const Json::Value& syntaxes)
{
  std::vector<std::string> uids;
  for (const Json::Value& uid : syntaxes)
  {
    uids.push_back(uid.asString());
  }

  Transcoded transcoded = host.Transcode(dicom, uids);
  return MakeReply(transcoded.code == TessarkPluginErrorCode_Success, std::move(transcoded.dicom));
}

// A line of /proc/self/status, in bytes. Unlike getrusage(), this does not count the process from
// which this one was forked.
uint64_t GetMemory(const std::string& field)
{
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != field)
  {
  }

  uint64_t kibibytes = 0;
  if (!(status >> kibibytes))
  {
    throw std::runtime_error("The system does not tell " + field);
  }
  return kibibytes * 1024;
}

// Gives back what the allocator keeps of earlier requests, so that the next one is seen to take it
// again, and makes the peak start from now. Returns the resident bytes.
uint64_t StartMeasuring()
{
  malloc_trim(0);
  if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush))
  {
    throw std::runtime_error("The system cannot reset the peak memory");
  }
  return GetMemory("VmRSS:");
}

Reply Serve(SubstituteHost& host, const Json::Value& request)
{
  // No byte to spare, so that the address sanitizer sees a read past the end.
  std::vector<char> payload(request["size"].asUInt64());
  std::cin.read(payload.data(), static_cast<std::streamsize>(payload.size()));
  const std::string_view dicom(payload.data(), payload.size());
  const uint64_t before = StartMeasuring();

  Reply reply;
  const std::string kind = request["request"].asString();
  if (kind == "decode")
  {
    reply = Decode(host, dicom, request["frame"].asUInt());
  }
  else if (kind == "transcode")
  {
    reply = Transcode(host, dicom, request["syntaxes"]);
  }
  else if (kind == "route")
  {
    const RestAnswer answer = host.CallRest({request["path"].asString()});
    reply = MakeReply(answer.status == 200, answer.body);
  }
  else
  {
    throw std::runtime_error("Unknown request: " + kind);
  }
  reply.header["memoryBefore"] = Json::UInt64(before);
  return reply;
}

void Send(SubstituteHost& host, Reply reply, FILE* output)
{
  constexpr const char* LEVELS[] = {"ERROR ", "WARNING ", "INFO ", "TRACE "};

  Json::Value& log = reply.header["log"] = Json::arrayValue;
  for (const LogRecord& record : host.GetLog())
  {
    log.append(LEVELS[static_cast<size_t>(record.level)] + record.text);
  }
  host.ClearLog();

  reply.header["misuse"] = boost::algorithm::join(host.GetProblems(), "; ");
  reply.header["peakMemory"] = Json::UInt64(GetMemory("VmHWM:"));
  reply.header["size"] = Json::UInt64(reply.payload.size());

  Json::StreamWriterBuilder oneLine;
  oneLine["indentation"] = "";
  std::fprintf(output, "%s\n", Json::writeString(oneLine, reply.header).c_str());
  std::fwrite(reply.payload.data(), 1, reply.payload.size(), output);
  std::fflush(output);
}

}  // namespace

// Catches nothing: an exception out of a callback would end a real host too.
int main()
{
  // What a codec prints must not get in among the replies.
  FILE* const output = fdopen(dup(STDOUT_FILENO), "w");
  dup2(STDERR_FILENO, STDOUT_FILENO);

  SubstituteHost host;
  host.Load();
  if (host.Initialize() != 0)
  {
    throw std::runtime_error(boost::algorithm::join(host.GetLogTexts(), "\n"));
  }
  Send(host, MakeReply(true), output);

  for (std::string line; std::getline(std::cin, line);)
  {
    Json::Value request;
    std::istringstream(line) >> request;
    Send(host, Serve(host, request), output);
  }

  // The leak sanitizer looks at exit, and can name a site only while its library is still loaded.
  dlopen(GetBuiltPluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}
