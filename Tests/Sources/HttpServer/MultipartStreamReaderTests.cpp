/*
 * Checks that a multipart body gives the same parts, or the same error, however it is cut into
 * chunks. ExpectParts and ExpectRefusal pass each body to ForEachFeeding, which builds a new
 * reader per feeding, sets its handler and block size, adds the chunks and closes the stream,
 * while a Collector gathers the parts. One test drives a reader by hand to see when parts are
 * delivered. The MultipartHeaders tests cover the static functions that parse header values,
 * including the one that finds the boundary a reader needs.
 */
#include "Sources/HttpServer/MultipartStreamReader.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/Files.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace Tessark
{
namespace
{
using namespace std::string_literals;
using Headers = MultipartStreamReader::HttpHeaders;
using Parts = std::vector<std::pair<Headers, std::string>>;

// Copies each part, so that the result outlives the chunks and the reader it came from.
struct Collector : MultipartStreamReader::IHandler
{
  void HandlePart(const Headers& headers, const void* part, size_t size) override
  {
    parts.emplace_back(headers, std::string(static_cast<const char*>(part), size));
  }

  Parts parts;
};

// Calls "check" with one reading of the body for each way to feed it: cut in two at every position,
// and in chunks of every size, each with several block sizes.
void ForEachFeeding(const std::string& boundary, const std::string& body,
                    const std::function<void(const std::function<Parts()>&)>& check)
{
  // Runs one complete reading with a new reader, so a refused reading leaves nothing behind for
  // the next one.
  const auto read = [&](size_t blockSize, size_t firstSize, size_t laterSize)
  {
    Collector collector;
    MultipartStreamReader reader(boundary);
    reader.SetHandler(collector);
    reader.SetBlockSize(blockSize);
    // The first chunk has firstSize bytes and the others laterSize. For 10 bytes, sizes 3 and 3
    // give chunks of 3, 3, 3 and 1, while 3 and 10 give 3 and 7.
    for (size_t start = 0, size = firstSize; start < body.size(); start += size, size = laterSize)
    {
      // A block of the exact size, so that the sanitizer sees a read beyond it.
      const std::string_view piece = std::string_view(body).substr(start, size);
      const std::vector<char> chunk(piece.begin(), piece.end());
      reader.AddChunk(chunk.data(), chunk.size());
    }
    reader.CloseStream();
    return collector.parts;
  };

  // The block sizes go from a single byte to one far larger than these bodies, where parts may
  // stay held back until the stream is closed.
  for (const size_t blockSize : {1, 7, 64, 1 << 20})
  {
    // Stops at the first failing size, as the others would mostly repeat the same message. An
    // empty body would run no check at all.
    for (size_t size = 1; size <= body.size() && !testing::Test::HasFailure(); size++)
    {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(body) << ", block size "
                                      << blockSize << ", cut after " << size);
      // The reading is passed as a function and not as its result, so that a check can also expect
      // it to raise an error.
      check([&] { return read(blockSize, size, size); });
      check([&] { return read(blockSize, size, body.size()); });
    }
  }
}

void ExpectParts(const std::string& body, const Parts& expected, const std::string& boundary = "b")
{
  ForEachFeeding(boundary, body, [&](const auto& read) { EXPECT_EQ(read(), expected); });
}

void ExpectRefusal(const std::string& body, ErrorCode code, const std::string& details)
{
  const Testing::CapturedLog silence;
  ForEachFeeding("b", body, [&](const auto& read) { EXPECT_RAISES(read(), code, details); });
}

TEST(MultipartStreamReader, ReadsAFormWrittenByCurl)
{
  // As sent by curl 7.88.1 for
  //   -F 'note=two words' -F 'scan=@scan.dcm;type=application/dicom' -F none=@empty.txt
  const std::string header =
      "multipart/form-data; boundary=------------------------b7182c80bc08f8d7";
  // The content of the scan has a zero byte, a blank line, a bare "--" and a final "\r" right
  // before the "\r\n" that belongs to the boundary; none of them may end the part early or be
  // lost. The s suffix keeps the zero byte in the string. Each boundary line has two dashes more
  // than the boundary in the header.
  const std::string body =
      "--------------------------b7182c80bc08f8d7\r\n"
      "Content-Disposition: form-data; name=\"note\"\r\n"
      "\r\n"
      "two words\r\n"
      "--------------------------b7182c80bc08f8d7\r\n"
      "Content-Disposition: form-data; name=\"scan\"; filename=\"scan.dcm\"\r\n"
      "Content-Type: application/dicom\r\n"
      "\r\n"
      "\x00\xff\r\n\r\n--\r\n\x80\n\r\r\n"
      "--------------------------b7182c80bc08f8d7\r\n"
      "Content-Disposition: form-data; name=\"none\"; filename=\"empty.txt\"\r\n"
      "Content-Type: text/plain\r\n"
      "\r\n"
      "\r\n"
      "--------------------------b7182c80bc08f8d7--\r\n"s;

  std::string type, subType, boundary;
  ASSERT_TRUE(MultipartStreamReader::ParseMultipartContentType(type, subType, boundary, header));
  ExpectParts(body,
              {{{{"content-disposition", R"(form-data; name="note")"}}, "two words"},
               {{{"content-disposition", R"(form-data; name="scan"; filename="scan.dcm")"},
                 {"content-type", "application/dicom"}},
                "\x00\xff\r\n\r\n--\r\n\x80\n\r"s},
               {{{"content-disposition", R"(form-data; name="none"; filename="empty.txt")"},
                 {"content-type", "text/plain"}},
                ""}},
              boundary);
}

TEST(MultipartStreamReader, AContentLengthLetsAPartHoldTheBoundary)
{
  // The 10 bytes are the zero byte, "\r\n", "--b--" and "\r\n", that is 1 + 2 + 5 + 2. The reader
  // must skip over them by count, or the boundary inside would end the stream. A plus sign before
  // the length is accepted.
  ExpectParts("--b\r\nContent-Length: 10\r\n\r\n\0\r\n--b--\r\n\r\n"
              "--b\r\nContent-Length: +0\r\n\r\n\r\n--b--"s,
              {{{{"content-length", "10"}}, "\0\r\n--b--\r\n"s}, {{{"content-length", "+0"}}, ""}});
}

TEST(MultipartStreamReader, NormalizesHeadersAndIgnoresWhatSurroundsTheParts)
{
  // Header names are trimmed and put in lower case, so " x " replaces "X". The value starts after
  // the first colon, and a line without a colon is dropped. After "--b--" nothing is parsed any
  // more, not even a well-formed part or a broken boundary.
  ExpectParts("preamble -- b\r\n--b\r\nX: 1\r\nno colon\r\n x :\ta:B \r\n\r\nhello\r\n"
              "--b--\r\n--b\r\n\r\nepilogue\r\n--b garbage",
              {{{{"x", "a:B"}}, "hello"}});
}

TEST(MultipartStreamReader, DeliversPartsWithoutHeaders)
{
  // The blank line right after the boundary ends the empty headers, so what looks like a header
  // after it is content, as is the next blank line.
  ExpectParts("--b\r\n\r\nNot: a header\r\n\r\ntext\r\n--b\r\n\r\n\r\n--b--",
              {{{}, "Not: a header\r\n\r\ntext"}, {{}, ""}});
}

TEST(MultipartStreamReader, AcceptsABodyThatOnlyLacksItsClosingBoundary)
{
  // With a content length, the part is complete once its "\r\n" has been read, so the stream may
  // stop anywhere in the boundary that follows, or right after it.
  for (const std::string tail : {"", "-", "--b", "--b-", "--b\r\n"})
  {
    ExpectParts("--b\r\ncontent-length: 1\r\n\r\nx\r\n" + tail, {{{{"content-length", "1"}}, "x"}});
  }
  // Without a content length, only the next boundary shows where the part ends, so "--b" must be
  // there in full.
  ExpectParts("--b\r\n\r\nx\r\n--b", {{{}, "x"}});
  ExpectParts("no boundary at all", {});
}

TEST(MultipartStreamReader, RefusesABodyCutInsideAPart)
{
  const std::string start = "--b\r\n\r\nfirst\r\n--b\r\n";
  const std::string details = "The multipart stream ends inside a part";

  // Only the last byte of each makes the part complete.
  for (const std::string part : {"A: 1\r\n\r\nx\r\n--b", "content-length: 1\r\n\r\nx\r\n"})
  {
    // Starts at one byte because with none the body would stop right after a boundary, which is
    // accepted. A single byte of a header already counts as being inside the part.
    for (size_t size = 1; size < part.size(); size++)
    {
      ExpectRefusal(start + part.substr(0, size), ErrorCode_NetworkProtocol, details);
    }
  }
  // The length is 2^63 - 1, the largest accepted. The part is never complete, and adding the
  // header size or the final "\r\n" to this length must not wrap around.
  ExpectRefusal(start + "content-length: 9223372036854775807\r\n\r\nx\r\n--b--",
                ErrorCode_NetworkProtocol, details);
}

TEST(MultipartStreamReader, RefusesMalformedBodies)
{
  const char* garbage = "Garbage between two items in a multipart stream";
  const char* noEndline = "No endline at the end of a part";
  // After a boundary must come "\r\n" or "--", and after a counted part the next boundary at once,
  // so even a lone "y" is garbage. A part must end with "\r\n": with a length of 1, "xy" has a "y"
  // in its place, and a bare "\n" is not enough. The blank line that ends the headers does not
  // count as that endline, so an empty part needs one more "\r\n".
  const std::pair<const char*, const char*> cases[] = {
      {"--bX\r\n\r\nx\r\n--b--", garbage},
      {"--b\r\n\r\nx\r\n--b-\r\n", garbage},
      {"--b\r\ncontent-length: 1\r\n\r\nx\r\nabc--more\r\n--b--", garbage},
      {"--b\r\ncontent-length: 1\r\n\r\nx\r\ny", garbage},
      {"--b\r\ncontent-length: 1\r\n\r\nxy\r\n--b--", noEndline},
      {"--b\r\n\r\nxyz\n--b--", noEndline},
      {"--b\r\nA: 1\r\n\r\n--b--", ""},
      {"--b\r\nA: 1\r\n\r\n\n--b--", ""}};
  for (const auto& [body, details] : cases)
  {
    ExpectRefusal(body, ErrorCode_NetworkProtocol, details);
  }

  // The last length is 2^63, one more than the largest accepted.
  for (const std::string length : {"-1", "", "1x", "9223372036854775808"})
  {
    ExpectRefusal("--b\r\ncontent-length: " + length + "\r\n\r\nx\r\n--b--",
                  ErrorCode_ParameterOutOfRange, "");
  }
}

TEST(MultipartStreamReader, DeliversAtOnceOrWhenABlockIsFull)
{
  Collector collector;
  MultipartStreamReader reader("b");
  EXPECT_EQ(reader.GetBlockSize(), 10485760u);
  EXPECT_RAISES(reader.SetBlockSize(0), ErrorCode_ParameterOutOfRange);
  reader.SetBlockSize(20);

  // Bytes added while there is no handler are dropped. Had they been kept, the next boundary would
  // have delivered "before the handler" as a part.
  reader.AddChunk("--b\r\n\r\nbefore the handler\r\n");
  reader.SetHandler(collector);

  // These 13 bytes are fewer than a block, but nothing was held back before them, so they are
  // parsed at once. The final "--b" remains pending.
  reader.AddChunk("--b\r\n\r\n1\r\n--b");
  EXPECT_EQ(collector.parts, (Parts{{{}, "1"}}));
  // Adds 16 bytes to the 3 pending ones. The part "2" is complete, but 19 bytes do not fill a
  // block of 20; the single byte added next does, and the part is delivered.
  reader.AddChunk("\r\n\r\n2\r\n--b\r\n\r\n33");
  EXPECT_EQ(collector.parts.size(), 1u) << "19 bytes are held back";
  reader.AddChunk("3");
  EXPECT_EQ(collector.parts, (Parts{{{}, "1"}, {{}, "2"}}));
}

TEST(MultipartHeaders, GiveTheMainContentType)
{
  std::string type;
  EXPECT_FALSE(MultipartStreamReader::GetMainContentType(type, {{"content-length", "1"}}));
  // The value comes back as it was sent, with its case and its arguments.
  EXPECT_TRUE(MultipartStreamReader::GetMainContentType(type, {{"content-type", "A/b; c"}}));
  EXPECT_EQ(type, "A/b; c");
}

TEST(MultipartHeaders, GiveTheBoundaryOfAContentType)
{
  // Joins the result and the three outputs into one text. The initial values "stale" and
  // "untouched" show which outputs a call has written.
  const auto parse = [](const std::string& header)
  {
    std::string type, subType = "stale", boundary = "untouched";
    const bool found =
        MultipartStreamReader::ParseMultipartContentType(type, subType, boundary, header);
    return (found ? "true|" : "false|") + type + "|" + subType + "|" + boundary;
  };
  // The type and the subtype are put in lower case, but the boundary keeps its case, since it must
  // match the body byte for byte.
  EXPECT_EQ(parse(R"( Multipart/Related ; TYPE="Application/DICOM"; Boundary = "aB")"),
            "true|multipart/related|application/dicom|aB");
  // Quotes are removed only in pairs, so a lone one is itself the boundary.
  EXPECT_EQ(parse(R"(a; boundary=")"), R"(true|a||")");
  // The last boundary wins, and being empty it makes the call fail, though the output has been
  // overwritten.
  EXPECT_EQ(parse(R"(a; boundary=x; boundary="")"), "false|a||");
  EXPECT_EQ(parse("text/plain; boundary"), "false|text/plain||untouched");
  EXPECT_EQ(parse(R"(a; boundary="==x=="; type = b=c)"), "true|a|b=c|==x==");
  // Without a main type the call fails before it clears the subtype.
  EXPECT_EQ(parse(" ; boundary=x"), "false||stale|untouched");
}

TEST(MultipartHeaders, GiveTheirArgumentsUnlessAmbiguous)
{
  std::string main;
  Headers arguments{{"stale", ""}};
  // The names are put in lower case but the values keep theirs. Entries that are empty or have no
  // name are skipped, a name without "=" gets an empty value, and the stale entry is cleared.
  EXPECT_TRUE(MultipartStreamReader::ParseHeaderArguments(
      main, arguments, R"( Form-Data; NAME = "A b" ; flag;; =x; quote="; file="a=b"; c=d=)"));
  EXPECT_EQ(main, "form-data");
  EXPECT_EQ(
      arguments,
      (Headers{{"name", "A b"}, {"flag", ""}, {"quote", "\""}, {"file", "a=b"}, {"c", "d="}}));

  const Testing::CapturedLog log;
  for (const char* header : {"", " ; a=1", "x; name=a; NAME=b"})
  {
    EXPECT_FALSE(MultipartStreamReader::ParseHeaderArguments(main, arguments, header)) << header;
  }
  // The whole log must match, so the two headers without a main value fail silently and only the
  // repeated name, found after lowering its case, is logged.
  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex("E[^\n]*] The same argument was provided twice in an HTTP "
                                    "header: \"name\" in \"x; name=a; NAME=b\"\n"));
}

TEST(MultipartHeaders, ReadWhatPythonsEmailPackageWrites)
{
  // Its default boundary is made of "=" and digits, and it quotes a file name that holds "=".
  const std::string message = Testing::RunPython("Sources/HttpServer/email_message.py");
  const size_t end = message.find("\r\n\r\n");
  ASSERT_NE(end, std::string::npos);
  const std::string field = "Content-Type: ";
  // Finding the field at position 0 means the message starts with it, which the substring below
  // relies on.
  ASSERT_EQ(message.rfind(field, 0), 0u);

  std::string type, subType, boundary;
  ASSERT_TRUE(MultipartStreamReader::ParseMultipartContentType(
      type, subType, boundary, message.substr(field.size(), message.find("\r\n") - field.size())));
  EXPECT_EQ(type, "multipart/related");
  EXPECT_THAT(boundary, testing::MatchesRegex("={15}[0-9]+=="));

  // The body starts after the 4 bytes of the blank line that ends the message headers.
  ForEachFeeding(boundary, message.substr(end + 4),
                 [](const std::function<Parts()>& read)
                 {
                   const Parts parts = read();
                   // Returns from this lambda only, before the parts are indexed; the recorded
                   // failure then stops the loop over the sizes.
                   ASSERT_EQ(parts.size(), 2u);
                   // The package ends the text with a newline of its own, and the "\r\n" before
                   // the boundary comes on top of it, so one of the two stays in the part.
                   EXPECT_EQ(parts[0].second, "first part\r\n");
                   EXPECT_EQ(parts[0].first.at("content-type"),
                             R"(text/plain; charset="us-ascii")");
                   EXPECT_EQ(parts[1].second, "AAFESUNN/w==\r\n");

                   std::string main;
                   std::map<std::string, std::string> arguments;
                   EXPECT_TRUE(MultipartStreamReader::ParseHeaderArguments(
                       main, arguments, parts[1].first.at("content-disposition")));
                   EXPECT_EQ(main, "attachment");
                   EXPECT_EQ(arguments.at("filename"), "a=b.dcm");
                 });
}
}  // namespace
}  // namespace Tessark
