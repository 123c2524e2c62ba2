/*
 * Checks how DicomMap reads the meta information at the start of a DICOM file. The tests assemble
 * bytes or load samples, pass them through Parse or Accepts, and compare the returned flag and
 * often the content of the map. Broken input gives a false result, while a null buffer or an
 * unknown VR raises an exception. The flag alone does not tell what became of the map.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Sources/DicomFormat/EncodedFiles.h"
#include "Tests/Support/ExpectRaises.h"

#include <vector>

using namespace Tessark;
using namespace Tessark::Testing;
using namespace std::string_literals;

namespace
{
constexpr DicomTag TAG(0x0002, 0x0100);

// From a buffer without a spare byte, so that the address sanitizer sees any read beyond it.
bool Parse(DicomMap& map, const std::string& file)
{
  // An empty file gives an empty vector, whose data() may be null, so the parser has to accept a
  // null pointer when the size is zero.
  const std::vector<char> exact(file.begin(), file.end());
  return DicomMap::ParseDicomMetaInformation(map, exact.data(), exact.size());
}

bool Accepts(const std::string& file)
{
  DicomMap map;
  return Parse(map, file);
}
}  // namespace

TEST(MetaInformation, GivesTheSameTransferSyntaxAsPydicom)
{
  const Json::Value samples = AskPydicom("layout");
  ASSERT_GT(samples.size(), 60u);
  for (const std::string& name : samples.getMemberNames())
  {
    SCOPED_TRACE(name);
    DicomMap map;
    // The result is ignored because a refused file leaves the fresh map without the tag, and the
    // lookup below then gives its empty default.
    Parse(map, ReadBytes(GetSamplePath(name)));
    EXPECT_EQ(map.GetStringValue(DICOM_TAG_TRANSFER_SYNTAX_UID, "", false),
              name == "no_meta_group_length.dcm" ? "" : samples[name]["syntax"].asString());
  }
}

TEST(MetaInformation, KeepsValuesAsStoredExceptForTheZeroByteOfAUid)
{
  DicomMap map;
  // The second (0002,0002) replaces the first and loses one of its two zero bytes, while the space
  // of the next UID and the zero byte of the SH stay. The group 0008 element is stored too.
  ASSERT_TRUE(Parse(
      map,
      FileWithMeta(LongElement({2, 1}, "OB", "\1\0"s) + ShortElement({2, 2}, "UI", "replaced") +
                   ShortElement({2, 2}, "UI", "1.2\0\0"s) + ShortElement({2, 3}, "UI", "1.3 ") +
                   ShortElement({8, 4}, "SH", "A\0"s)) +
          "not examined"));
  EXPECT_EQ(Describe(map),
            "0002,0001 binary=\1\0; 0002,0002=1.2\0; 0002,0003=1.3 ; 0008,0004=A\0"s);
}

TEST(MetaInformation, LeavesTheMapAloneOnlyIfThisIsNoDicomFile)
{
  const auto map = MakeMap({{TAG, "stale"}});
  for (const std::string& file : {""s, FilePrefix().substr(0, 131), std::string(200, 'x')})
  {
    EXPECT_FALSE(DicomMap::IsDicomFile(file.data(), file.size()));
    EXPECT_FALSE(Parse(*map, file));
    EXPECT_EQ(map->GetSize(), 1u);
  }

  EXPECT_RAISES(DicomMap::ParseDicomMetaInformation(*map, nullptr, 132), ErrorCode_NullPointer);

  EXPECT_TRUE(DicomMap::IsDicomFile(FilePrefix().data(), 132));
  // Three bytes cannot form a header, so parsing fails, yet by then the stale entry is gone and
  // the first element is stored. A caller must not take a false result for an untouched map.
  EXPECT_FALSE(Parse(*map, FileWithMeta(ShortElement({2, 2}, "SH", "read") + "cut")));
  EXPECT_EQ(Describe(*map), "0002,0002=read");
}

TEST(MetaInformation, ReadsWholeEveryElementThatBeginsInTheGroup)
{
  const std::string elements = ShortElement({2, 2}, "SH", "in") + ShortElement({2, 3}, "SH", "on");
  DicomMap map;
  // The first element takes 10 bytes, 8 of header and 2 of value. A group length of 10 stops
  // before the second element, 11 covers its first byte and so takes it whole, and 21 promises a
  // third element after the 20 bytes present.
  EXPECT_TRUE(Parse(map, FileStart(10) + elements));
  EXPECT_EQ(Describe(map), "0002,0002=in");
  EXPECT_TRUE(Parse(map, FileStart(11) + elements));
  EXPECT_EQ(Describe(map), "0002,0002=in; 0002,0003=on");
  EXPECT_FALSE(Accepts(FileStart(21) + elements));
}

TEST(MetaInformation, RefusesAFileCutAnywhere)
{
  for (const std::string& element : {ShortElement(TAG, "SH", "ab"), LongElement(TAG, "OB", "ab")})
  {
    // With this group length, it is the element that meets the end of the file.
    const std::string file = FileStart(1) + element;
    EXPECT_TRUE(Accepts(file));
    for (std::size_t size = 0; size < file.size(); size++)
    {
      EXPECT_FALSE(Accepts(file.substr(0, size))) << size;
    }
  }
}

TEST(MetaInformation, RefusesMalformedHeaders)
{
  EXPECT_FALSE(Accepts(FilePrefix() + ShortElement({2, 1}, "UL", Encode32(0))));
  EXPECT_FALSE(Accepts(FilePrefix() + ShortElement({2, 0}, "SL", Encode32(0))));
  EXPECT_FALSE(Accepts(FilePrefix() + ShortElement({2, 0}, "UL", Encode16(0))));
  EXPECT_FALSE(Accepts(FileStart(0xffffffff)));
  EXPECT_FALSE(Accepts(FileWithMeta(LongHeader(TAG, "OB", 0, 1))));
  EXPECT_FALSE(Accepts(FileWithMeta(LongHeader(TAG, "UT", 0xffffffff))));
  EXPECT_RAISES(Accepts(FileWithMeta(EncodeTag(TAG) + "XX")), ErrorCode_ParameterOutOfRange,
                "Unsupported value representation encountered: XX");
}

TEST(MetaInformation, ChecksAValueAgainstItsVr)
{
  const auto fits = [](const char* vr, const std::string& value)
  { return Accepts(FileWithMeta(ShortElement(TAG, vr, value))); };

  for (const auto& [vr, longest, isFixed] :
       {std::tuple("AE", 16, false), std::tuple("IS", 12, false), std::tuple("UI", 64, false),
        std::tuple("LT", 10240, false), std::tuple("US", 2, true), std::tuple("UL", 4, true),
        std::tuple("FD", 8, true)})
  {
    SCOPED_TRACE(vr);
    // A variable length may fall short of the limit but a fixed one may not: a US of 1 or 3 bytes
    // is refused, one of 2 passes.
    EXPECT_EQ(fits(vr, std::string(longest - 1, '\0')), !isFixed);
    EXPECT_TRUE(fits(vr, std::string(longest, '\0')));
    EXPECT_FALSE(fits(vr, std::string(longest + 1, '\0')));
  }

  EXPECT_TRUE(fits("PN", std::string(65535, 'x')));
  EXPECT_TRUE(fits("AS", "042Y"));
  // An age is three digits and a unit letter, so 042Y passes and each of these fails in a digit,
  // the unit or the length.
  for (const char* age : {"0042", "042X", "0x2Y", "42Y", "042Y "})
  {
    EXPECT_FALSE(fits("AS", age)) << age;
  }
}
