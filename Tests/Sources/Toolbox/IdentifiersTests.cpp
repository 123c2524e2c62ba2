/*
 * Checks generated identifiers, the recognition of UUID and SHA-1 texts, and the conversion of
 * long hexadecimal numbers. The recognizers go by length, dashes and kind of character: letters
 * beyond f are accepted.
 */
#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>

namespace Tessark
{
namespace
{
using namespace std::string_literals;
using testing::MatchesRegex;

TEST(ToolboxIdentifiers, GeneratesDistinctIdentifiersOfTheStandardForms)
{
  std::set<std::string> seen;
  for (int i = 0; i < 50; i++)
  {
    const std::string uuid = Toolbox::GenerateUuid();
    // In a random UUID the third group starts with the version 4, and the fourth with the variant
    // bits, hence 8, 9, a or b.
    EXPECT_THAT(
        uuid, MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));

    // The version bit alone makes the value at least 2^78, which has 24 digits.
    const std::string uid = Toolbox::GenerateDicomPrivateUniqueIdentifier();
    // DICOM puts a UUID, written as one decimal number, under the root 2.25; 128 bits take at most
    // 39 digits.
    EXPECT_THAT(uid, MatchesRegex(R"(2\.25\.[1-9][0-9]{23,38})"));
    seen.insert({uuid, uid});
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(ToolboxIdentifiers, RecognizesUuidsByTheirShape)
{
  const std::string uuid = "F81D4FAE-7dec-11d0-a765-00a0c91e6xyz";
  EXPECT_TRUE(Toolbox::IsUuid(uuid));
  EXPECT_TRUE(Toolbox::StartsWithUuid(uuid));
  EXPECT_TRUE(Toolbox::StartsWithUuid(uuid + "\tmore"));
  EXPECT_FALSE(Toolbox::IsUuid(uuid + " "));

  // A letter right after the UUID defeats both functions, whereas the tab above still lets the
  // prefix count. The other texts are too short, or have a foreign byte or a misplaced dash at the
  // right length.
  for (const std::string& text : {""s, uuid + "a", uuid.substr(0, 35), uuid.substr(0, 35) + "\xE9",
                                  "../" + uuid.substr(3), "f81d4fa-e" + uuid.substr(9)})
  {
    EXPECT_FALSE(Toolbox::IsUuid(text)) << text;
    EXPECT_FALSE(Toolbox::StartsWithUuid(text)) << text;
  }
}

TEST(ToolboxIdentifiers, RecognizesSha1TextsInsidePadding)
{
  const std::string sha1 = "A9993E36-4706816a-ba3e2571-7850c26c-9cd0dxyz";
  // The suffix s keeps the zero bytes, which would otherwise end the literals.
  const std::string padded = "\0 "s + sha1 + "\n\0"s;
  EXPECT_TRUE(Toolbox::IsSHA1(sha1));
  EXPECT_TRUE(Toolbox::IsSHA1(padded.data(), padded.size()));

  for (const std::string& text :
       {""s, " \0"s, sha1 + "a", sha1.substr(0, 43), "a9993e3-6" + sha1.substr(9)})
  {
    EXPECT_FALSE(Toolbox::IsSHA1(text)) << text;
  }
}

TEST(ToolboxIdentifiers, ConvertsHexadecimalNumbersOfAnyLength)
{
  // Leading zeros vanish but one digit remains, even for an empty text. The last number needs 128
  // bits, more than a built-in 64-bit integer holds.
  const char* const cases[][2] = {
      {"", "0"},
      {"000", "0"},
      {"0fF", "255"},
      // The example of DICOM PS3.5, annex B.2.
      {"f81d4fae7dec11d0a76500a0c91e6bf6", "329800735698586629295641978511506172918"},
  };
  for (const auto& [hex, decimal] : cases)
  {
    EXPECT_EQ(Toolbox::LargeHexadecimalToDecimal(hex), decimal);
  }
  EXPECT_RAISES(Toolbox::LargeHexadecimalToDecimal("0x10"), ErrorCode_ParameterOutOfRange,
                "Not an hexadecimal number");
}
}  // namespace
}  // namespace Tessark
