/*
 * Checks the strict Base64 functions of Toolbox, which replace the result and refuse foreign
 * bytes, and the lenient codec of base64.h, which appends and keeps what it has decoded so far.
 */
#include "Sources/Toolbox.h"
#include "Sources/base64.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
using namespace std::string_literals;

TEST(ToolboxBase64, MatchesThePublishedVectors)
{
  // RFC 4648, sections 10 and 9, then the two signs of the alphabet.
  const std::pair<std::string, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\x14\xFB\x9C\x03\xD9\x7E", "FPucA9l+"},
      {"\xFB\xFF\0"s, "+/8A"},
  };
  for (const auto& [bytes, text] : vectors)
  {
    // The old content shows that both directions replace the result.
    std::string result = "old";
    Toolbox::EncodeBase64(result, bytes);
    EXPECT_EQ(result, text);
    Toolbox::DecodeBase64(result, text);
    EXPECT_EQ(result, bytes);
  }
}

TEST(ToolboxBase64, RefusesForeignBytesBeforeTouchingTheResult)
{
  // The signs - and _ of the URL alphabet are foreign too, as is a space after the padding.
  for (const char* text : {"Zm9v\nYmFy", "Zg== ", "Zm-_", "Zm9\xE9"})
  {
    std::string result = "old";
    EXPECT_RAISES(Toolbox::DecodeBase64(result, text), ErrorCode_BadFileFormat) << text;
    EXPECT_EQ(result, "old");
  }
}

TEST(Base64Codec, AppendsAndStopsAtTheFirstForeignByte)
{
  std::string encoded = ">";
  base64_encode(encoded, "f");
  EXPECT_EQ(encoded, ">Zg==");

  // A character carries 6 bits, so Z alone yields no byte, while Zm8 has 18 bits and yields two
  // without its padding. Decoding ends at the first equal sign, which drops the second Zg==.
  const char* const cases[][2] = {
      {"Z", ">"},         {"Zm8", ">fo"},      {"Zm9vY", ">foo"},
      {"Zg==Zg==", ">f"}, {"Zm9v Ym", ">foo"}, {"+/8\xE9Zg", ">\xFB\xFF"},
  };
  for (const auto decode : {base64_decode, base64_decode_old})
  {
    for (const auto& [text, expected] : cases)
    {
      std::string result = ">";
      decode(result, text);
      EXPECT_EQ(result, expected) << text;
    }
  }
}
}  // namespace
}  // namespace Tessark
