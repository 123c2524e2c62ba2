#include "Plugin/Transcoding/FileWriter.h"
#include "Plugin/Transcoding/GdcmElements.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Tests/Host/SubstituteHost.h"
#include "Tests/Support/ExpectRaises.h"

#include <gdcmSequenceOfFragments.h>
#include <gdcmSequenceOfItems.h>
#include <gdcmTransferSyntax.h>
#include <gmock/gmock.h>

#include <sstream>
#include <string>

namespace TessarkPlugins
{
namespace
{
using Tessark::DicomTag;
using Tessark::ErrorCode_BadFileFormat;
using Tessark::Testing::SubstituteHost;

constexpr DicomTag CREATOR(0x0009, 0x0010);
constexpr DicomTag VALUE(0x0009, 0x1001);
constexpr DicomTag SEQUENCE(0x0009, 0x1002);

enum class Kind
{
  Source,  // Written by the file's writer itself
  Copy     // Written by GDCM's element writers
};

gdcm::DataElement MakeValue(DicomTag tag, gdcm::VR vr, const std::string& bytes, Kind kind)
{
  gdcm::DataElement element(ToGdcm(tag), 0, vr);
  if (kind == Kind::Source)
  {
    const gdcm::SmartPointer<SourceValue> value = new SourceValue(bytes, ' ', 1);
    element.SetValue(*value);
  }
  else
  {
    element.SetByteValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  return element;
}

// As the copier nests an element: in an item of undefined length.
gdcm::DataElement InSequence(const gdcm::DataElement& element)
{
  const gdcm::SmartPointer<gdcm::SequenceOfItems> sequence = new gdcm::SequenceOfItems;
  sequence->AddNewUndefinedLengthItem().GetNestedDataSet().Insert(element);
  gdcm::DataElement copy(ToGdcm(SEQUENCE), 0, gdcm::VR::SQ);
  copy.SetValue(*sequence);
  return copy;
}

gdcm::DataSet MakeDataSet(const gdcm::DataElement& element)
{
  gdcm::DataSet dataSet;
  dataSet.Insert(element);
  return dataSet;
}

gdcm::FileMetaInformation MakeMetaInformation(std::string_view uid)
{
  const Vr& ui = *LookupVr("UI");
  gdcm::DataSet identity;
  identity.Insert(MakeElement(Tessark::DICOM_TAG_SOP_CLASS_UID, ui, "1.2.840.10008.5.1.4.1.1.7"));
  identity.Insert(MakeElement(Tessark::DICOM_TAG_SOP_INSTANCE_UID, ui, "1.2.3.4"));
  gdcm::FileMetaInformation meta;
  meta.SetDataSetTransferSyntax(gdcm::TransferSyntax::GetTSType(uid.data()));
  meta.FillFromDataSet(identity);
  return meta;
}

// The new files go into buffers of a host.
class FileWriter : public testing::Test
{
protected:
  FileWriter() { SetGlobalContext(host_.GetContext()); }

  ~FileWriter() override
  {
    ResetGlobalContext();
    EXPECT_THAT(host_.GetProblems(), testing::IsEmpty());
  }

  // Checks that nothing of the file is written, not even a part.
  static void ExpectRefused(const gdcm::FileMetaInformation& meta, const gdcm::DataSet& dataSet,
                            std::string_view uid, const std::string& reason)
  {
    SCOPED_TRACE(uid);
    MemoryBuffer file;
    EXPECT_RAISES(WriteFile(file, meta, dataSet, nullptr, *LookupSyntax(uid)),
                  ErrorCode_BadFileFormat, reason);
    EXPECT_TRUE(file.IsEmpty());
  }

  SubstituteHost host_;
};

constexpr std::string_view EXPLICIT_SYNTAXES[] = {Uid::EXPLICIT, Uid::BIG_ENDIAN_EXPLICIT,
                                                  Uid::DEFLATED};

// Such a length would be cut short in silence, or GDCM would give the value UN in place of its VR.
TEST_F(FileWriter, RefusesAValueTooLongForTheShortLengthOfItsVr)
{
  const std::string odd(65535, 'a');  // Padded to 65,536 bytes
  const std::string even(65536, 'a');
  const std::string tooLongForLo =
      "Element 0009,1001 is too long for the 16-bit length of the VR LO";
  const struct
  {
    const char* name;
    gdcm::DataElement element;
    std::string reason;
  } cases[] = {
      {"a value of the source", MakeValue(VALUE, gdcm::VR::LO, even, Kind::Source), tooLongForLo},
      {"an odd one", MakeValue(VALUE, gdcm::VR::LO, odd, Kind::Source), tooLongForLo},
      {"one in an item", InSequence(MakeValue(VALUE, gdcm::VR::US, even, Kind::Source)),
       "Element 0009,1001 is too long for the 16-bit length of the VR US"},
      {"a copy", MakeValue(VALUE, gdcm::VR::LO, even, Kind::Copy), tooLongForLo},
      {"a copy in an item", InSequence(MakeValue(VALUE, gdcm::VR::SH, odd, Kind::Copy)),
       "Element 0009,1001 is too long for the 16-bit length of the VR SH"},
      // GDCM writes a private creator as LO whatever its VR.
      {"a private creator", MakeValue(CREATOR, gdcm::VR::UN, even, Kind::Copy),
       "Element 0009,0010 is too long for the 16-bit length of the VR LO"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (const std::string_view uid : EXPLICIT_SYNTAXES)
    {
      ExpectRefused(MakeMetaInformation(uid), MakeDataSet(c.element), uid, c.reason);
    }
  }
}

TEST_F(FileWriter, WritesAValueAsLongAsItsLengthHolds)
{
  const std::string longest(65534, 'a');
  const std::string longer(70000, 'a');  // 0x11170
  const struct
  {
    std::string_view uid;
    gdcm::VR vr;
    const std::string* bytes;
    std::string header;
  } cases[] = {
      {Uid::EXPLICIT, gdcm::VR::LO, &longest, std::string("\x09\0\x01\x10LO\xfe\xff", 8)},
      {Uid::BIG_ENDIAN_EXPLICIT, gdcm::VR::LO, &longest,
       std::string("\0\x09\x10\x01LO\xff\xfe", 8)},
      {Uid::EXPLICIT, gdcm::VR::UT, &longer, std::string("\x09\0\x01\x10UT\0\0\x70\x11\x01\0", 12)},
      {Uid::IMPLICIT, gdcm::VR::LO, &longer, std::string("\x09\0\x01\x10\x70\x11\x01\0", 8)},
  };
  for (const auto& c : cases)
  {
    for (const Kind kind : {Kind::Source, Kind::Copy})
    {
      SCOPED_TRACE(std::string(c.uid) + " " + gdcm::VR::GetVRString(c.vr) +
                   (kind == Kind::Source ? " from the source" : " as a copy"));
      const gdcm::FileMetaInformation meta = MakeMetaInformation(c.uid);
      std::ostringstream metaBytes;
      meta.Write(metaBytes);

      MemoryBuffer file;
      WriteFile(file, meta, MakeDataSet(MakeValue(VALUE, c.vr, *c.bytes, kind)), nullptr,
                *LookupSyntax(c.uid));
      std::string written;
      file.ToString(written);
      EXPECT_EQ(written, metaBytes.str() + c.header + *c.bytes);
    }
  }
}

// GDCM's element writers know only their own kinds of value. They would write the header of a value
// of the source alone, or end the process at an assertion or a null pointer, as they would for a
// length without a value.
TEST_F(FileWriter, RefusesWhatGdcmWouldWriteAsAHeaderAlone)
{
  const std::string bytes = "1.2.3.4";
  const gdcm::SmartPointer<gdcm::SequenceOfFragments> fragments = new gdcm::SequenceOfFragments;
  gdcm::Fragment fragment;
  fragment.SetValue(*gdcm::SmartPointer<SourceValue>(new SourceValue(bytes, '\0', 1)));
  fragments->AddFragment(fragment);
  gdcm::DataElement pixelData(ToGdcm(Tessark::DICOM_TAG_PIXEL_DATA), 0, gdcm::VR::OB);
  pixelData.SetValue(*fragments);

  gdcm::DataElement shortened = MakeValue(VALUE, gdcm::VR::LO, bytes, Kind::Source);
  shortened.SetVL(4);

  const struct
  {
    const char* name;
    bool isInMeta;
    gdcm::DataElement element;
    std::string reason;
  } cases[] = {
      {"a value of the source in a fragment", false, pixelData,
       "Element 7fe0,0010 holds a value that GDCM cannot write"},
      {"one in the meta information", true,
       MakeValue(DicomTag(0x0002, 0x0100), gdcm::VR::UI, bytes, Kind::Source),
       "Element 0002,0100 holds a value that GDCM cannot write"},
      {"one whose header is short", false, shortened,
       "Element 0009,1001 has another length than its value's"},
      {"a length without a value", false, gdcm::DataElement(ToGdcm(VALUE), 4, gdcm::VR::LO),
       "Element 0009,1001 has another length than its value's"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    for (const std::string_view uid :
         {Uid::EXPLICIT, Uid::BIG_ENDIAN_EXPLICIT, Uid::DEFLATED, Uid::IMPLICIT})
    {
      gdcm::FileMetaInformation meta = MakeMetaInformation(uid);
      gdcm::DataSet dataSet;
      if (c.isInMeta)
      {
        meta.Insert(c.element);
      }
      else
      {
        // Replace(), as the writers of the pixel data use it, does not assert, as Insert() does,
        // that the lengths agree.
        dataSet.Replace(c.element);
      }
      ExpectRefused(meta, dataSet, uid, c.reason);
    }
  }
}
}  // namespace
}  // namespace TessarkPlugins
