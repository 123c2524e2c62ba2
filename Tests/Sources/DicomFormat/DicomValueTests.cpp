/*
 * Checks DicomValue, which holds null, text, binary or sequence content and answers according to
 * that kind. Getters raise when the kind does not fit, whereas copying and number parsing return
 * false. Several tests give an output or a value a known content first, to show that a failed call
 * leaves it alone.
 */
#include "Sources/DicomFormat/DicomValue.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;
using namespace Tessark::Testing;

TEST(DicomValue, GivesOnlyTheContentOfItsKind)
{
  const DicomValue null;
  // The length is passed explicitly because a plain C string would end at the zero byte.
  const DicomValue binary("a\0b", 3, true);
  const DicomValue sequence(ParseJson("[1]"));
  std::string text = "untouched";

  EXPECT_RAISES(null.GetContent(), ErrorCode_BadParameterType);
  EXPECT_RAISES(sequence.GetContent(), ErrorCode_BadParameterType);
  EXPECT_RAISES(null.FormatDataUriScheme(text), ErrorCode_BadParameterType);
  EXPECT_RAISES(binary.GetSequenceContent(), ErrorCode_BadParameterType);
  // A sequence must be a JSON array, so an object is refused at construction.
  EXPECT_RAISES(DicomValue{ParseJson("{}")}, ErrorCode_BadParameterType);
  EXPECT_EQ(sequence.Clone()->GetSequenceContent(), ParseJson("[1]"));

  EXPECT_FALSE(null.CopyToString(text, true));
  EXPECT_FALSE(sequence.CopyToString(text, true));
  EXPECT_FALSE(binary.CopyToString(text, false));
  EXPECT_EQ(text, "untouched");
  EXPECT_TRUE(binary.CopyToString(text, true));
  EXPECT_EQ(text, std::string("a\0b", 3));
}

TEST(DicomValue, TakesOverASwappedStringWithoutCopying)
{
  // A thousand bytes exceed the buffer that string implementations keep inside the object for
  // short texts. A short string would change its address even when swapped.
  std::string bytes(1000, 'x');
  const void* address = bytes.data();
  const auto value = DicomValue::CreateFromSwap(bytes, true);
  EXPECT_TRUE(value->IsBinary());
  EXPECT_EQ(value->GetContent().data(), address);
  EXPECT_TRUE(bytes.empty());
}

TEST(DicomValue, WritesANumberOnlyWhenItParses)
{
  int32_t integer = 7;
  // Digits in a binary value are not parsed as a number. The other two fail because of a second
  // part and because 2147483648 is one above the 32-bit signed maximum.
  EXPECT_FALSE(DicomValue("12", true).ParseInteger32(integer));
  EXPECT_FALSE(DicomValue("1\\2", false).ParseInteger32(integer));
  EXPECT_FALSE(DicomValue("2147483648", false).ParseInteger32(integer));
  EXPECT_EQ(integer, 7);

  uint32_t first = 7;
  EXPECT_FALSE(DicomValue("4294967296", false).ParseFirstUnsignedInteger(first));
  EXPECT_EQ(first, 7u);
  // The part before the backslash is the largest unsigned 32-bit number, while 4294967296 above is
  // one too many.
  EXPECT_TRUE(DicomValue("4294967295\\1", false).ParseFirstUnsignedInteger(first));
  EXPECT_EQ(first, 4294967295u);
}

TEST(DicomValue, FormatsADataUri)
{
  std::string uri;
  // Base64 takes three bytes at a time: foo gives Zm9v, and the lone b gives Yg==. The second call
  // replaces the text in uri, and the text flag makes no difference to the encoding.
  DicomValue("foob", true).FormatDataUriScheme(uri);
  EXPECT_EQ(uri, "data:application/octet-stream;base64,Zm9vYg==");
  DicomValue("foob", false).FormatDataUriScheme(uri, "text/plain");
  EXPECT_EQ(uri, "data:text/plain;base64,Zm9vYg==");
}

TEST(DicomValue, SurvivesASourceThatItCannotUnserialize)
{
  DicomValue value("kept", false);
  for (const char* source : {R"({"Type": "Other"})", R"({"Type": "String"})", "[]",
                             R"({"Type": "Binary", "Content": "no base 64"})"})
  {
    SCOPED_TRACE(source);
    // The kept value must survive each failure, including a known type whose content is absent or
    // cannot be decoded, so the old content may be replaced only after the source has been read in
    // full.
    EXPECT_RAISES(value.Unserialize(ParseJson(source)), ErrorCode_BadFileFormat);
  }
  EXPECT_RAISES(value.Unserialize(ParseJson("{}")), ErrorCode_BadFileFormat,
                "String value expected in field: Type");
  // A sequence is a known type that cannot be read back, hence an error code of its own.
  EXPECT_RAISES(value.Unserialize(ParseJson(R"({"Type": "Sequence"})")), ErrorCode_NotImplemented);
  EXPECT_TRUE(value.IsString());
  EXPECT_EQ(value.GetContent(), "kept");
}
