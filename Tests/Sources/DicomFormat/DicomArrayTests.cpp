/*
 * Builds maps with MakeMap and checks the array made from them: elements are sorted by tag, stay
 * valid after the source map is gone, and print one tag per entry.
 */
#include "Sources/DicomFormat/DicomArray.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;
using namespace Tessark::Testing;

TEST(DicomArray, KeepsItsOwnCopyInTagOrder)
{
  const DicomArray array(*MakeMap({{DICOM_TAG_PATIENT_ID, "P1"}, {DICOM_TAG_MODALITY, "CT"}}));
  ASSERT_EQ(array.GetSize(), 2u);
  EXPECT_EQ(array.GetElement(0).GetTag(), DICOM_TAG_MODALITY);
  EXPECT_EQ(array.GetElement(1).GetValue().GetContent(), "P1");
  EXPECT_TRUE(array.GetElement(0) < array.GetElement(1));
  // The group decides first: 0x0010 is below 0x0011 although element 0x0020 is above 0x0001.
  EXPECT_TRUE(array.GetElement(1) < DicomElement(0x0011, 0x0001, DicomValue()));
  EXPECT_RAISES(array.GetElement(2), ErrorCode_ParameterOutOfRange);

  // The stale tag must disappear, because GetTags replaces the set instead of adding to it.
  std::set<DicomTag> tags = {DICOM_TAG_ROWS};
  array.GetTags(tags);
  EXPECT_EQ(tags, (std::set<DicomTag>{DICOM_TAG_MODALITY, DICOM_TAG_PATIENT_ID}));
}

TEST(DicomArray, PrintsEachKindOfValue)
{
  const auto map = MakeMap({{DICOM_TAG_MODALITY, "CT %s"}});
  map->SetNullValue(DICOM_TAG_SOP_CLASS_UID);
  map->SetSequenceValue(DICOM_TAG_REFERENCED_IMAGE_SEQUENCE, Json::arrayValue);
  // The explicit length keeps the zero byte and the "b" in the value; the printed text stops at
  // the zero.
  map->SetValue(DICOM_TAG_PIXEL_DATA, std::string("a\0b", 3), true);

  const TemporaryFolder folder;
  FILE* file = std::fopen((folder / "dump").c_str(), "w");
  ASSERT_NE(file, nullptr);
  map->Print(file);
  std::fclose(file);
  EXPECT_EQ(ReadBytes(folder / "dump"), "0x0008 0x0016 [(null)]\n"
                                        "0x0008 0x0060 [CT %s]\n"
                                        "0x0008 0x1140 [(sequence) []\n]\n"
                                        "0x7fe0 0x0010 [a]\n");
}
