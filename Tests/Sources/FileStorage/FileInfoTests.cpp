/*
 * Tests the record that describes one attachment, with size and hash kept twice: once for the
 * content and once for the bytes as stored. A record is either complete from its constructor or
 * empty, and an empty one only answers IsValid. Custom data is the part that is changed after
 * construction.
 */
#include "Sources/FileStorage/FileInfo.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

using namespace Tessark;

TEST(FileInfo, DescribesContentAndStoredBytesSeparately)
{
  // The size is above 4294967296, so it would come back as 705032704 if it passed through 32 bits.
  // All values differ between content and stored bytes, which would reveal swapped getters.
  const FileInfo compressed("id", FileContentType_DicomAsJson, 5000000000, "content",
                            CompressionType_ZlibWithSize, 40, "stored");
  EXPECT_TRUE(compressed.IsValid());
  EXPECT_EQ(compressed.GetUuid(), "id");
  EXPECT_EQ(compressed.GetContentType(), FileContentType_DicomAsJson);
  EXPECT_EQ(compressed.GetUncompressedSize(), 5000000000u);
  EXPECT_EQ(compressed.GetUncompressedMD5(), "content");
  EXPECT_EQ(compressed.GetCompressionType(), CompressionType_ZlibWithSize);
  EXPECT_EQ(compressed.GetCompressedSize(), 40u);
  EXPECT_EQ(compressed.GetCompressedMD5(), "stored");

  // The short form means no compression, so the one size and hash given serve for both
  // descriptions.
  const FileInfo plain("id", FileContentType_Dicom, 100, "md5");
  EXPECT_EQ(plain.GetCompressionType(), CompressionType_None);
  EXPECT_EQ(plain.GetUncompressedSize(), 100u);
  EXPECT_EQ(plain.GetCompressedSize(), 100u);
  EXPECT_EQ(plain.GetUncompressedMD5(), "md5");
  EXPECT_EQ(plain.GetCompressedMD5(), "md5");
}

TEST(FileInfo, CustomDataIsAnyBytes)
{
  FileInfo info("id", FileContentType_Dicom, 100, "md5");
  EXPECT_EQ(info.GetCustomData(), "");
  info.SetCustomData("replaced");
  // The explicit length keeps the zero byte and what follows it, and the earlier data is replaced
  // rather than extended.
  info.SetCustomData("a\0b", 3);
  // A null pointer with a length above zero is refused, and the data set before survives, as the
  // swap below shows.
  EXPECT_RAISES(info.SetCustomData(nullptr, 1), ErrorCode_NullPointer);

  std::string data = "swapped";
  // Exchanges both ways: the caller receives the old bytes and the record takes the caller's.
  info.SwapCustomData(data);
  EXPECT_EQ(data, std::string("a\0b", 3));
  EXPECT_EQ(info.GetCustomData(), "swapped");
}

TEST(FileInfo, DefaultOneRefusesEveryUse)
{
  FileInfo info;
  std::string data;
  EXPECT_FALSE(info.IsValid());
  EXPECT_RAISES(info.GetUuid(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetContentType(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetUncompressedSize(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetUncompressedMD5(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetCompressionType(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetCompressedSize(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetCompressedMD5(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.GetCustomData(), ErrorCode_BadSequenceOfCalls);
  // Writing is refused as well, so custom data cannot turn an empty record into a partly filled
  // one.
  EXPECT_RAISES(info.SetCustomData(data), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(info.SwapCustomData(data), ErrorCode_BadSequenceOfCalls);
}
