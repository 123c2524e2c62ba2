/*
 * Checks the JSON forms that a DICOM map reads: its own serialized form, which it also writes, the
 * detailed form with typed members, and DICOMweb datasets. Most tests load JSON into a map and
 * compare the one-line text from Describe, which shows tags, kinds and contents together. Maps
 * often start with a stale entry, because whether old content survives is part of the contract and
 * differs between the loaders. Malformed input must raise an error, whose code depends on the
 * form.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Sources/DicomFormat/Datasets.h"
#include "Tests/Support/ExpectRaises.h"

#include <limits>

using namespace Tessark;
using namespace Tessark::Testing;

namespace
{
// Loads a dataset with this one element. The stale rows would appear in the text if FromDicomWeb
// did not clear the map first.
std::string DescribeDicomWeb(const Json::Value& element)
{
  Json::Value dataset;
  dataset["00100010"] = element;
  const auto map = MakeMap({{DICOM_TAG_ROWS, "stale"}});
  map->FromDicomWeb(dataset);
  return Describe(*map);
}
}  // namespace

TEST(DicomMapJson, TheSerializedFormHoldsEveryKindButSequences)
{
  const Json::Value form = ParseJson(R"({
    "0008,0016": {"Type": "Null"},
    "0010,0020": {"Type": "String", "Content": "P1"},
    "7fe0,0010": {"Type": "Binary", "Content": "Zm9vYg=="}})");
  const auto map = MakeMap({{DICOM_TAG_ROWS, "stale"}});
  map->Unserialize(form);
  EXPECT_EQ(Describe(*map), "0008,0016 null; 0010,0020=P1; 7fe0,0010 binary=foob");

  Json::Value serialized = "stale";
  map->Serialize(serialized);
  EXPECT_EQ(serialized, form);
  // An empty map must give an empty object, not JSON null, since null is refused when it is read
  // back.
  DicomMap().Serialize(serialized);
  EXPECT_EQ(serialized, Json::Value(Json::objectValue));

  map->SetSequenceValue(DICOM_TAG_REFERENCED_IMAGE_SEQUENCE, Json::arrayValue);
  EXPECT_RAISES(map->Serialize(serialized), ErrorCode_NotImplemented);
}

TEST(DicomMapJson, RefusesAMalformedSerializedForm)
{
  // The last form spells one tag in two ways, so the JSON keys differ but the tags collide, and
  // the duplicate is refused.
  for (const char* form : {"[]", "null", R"({"PatientID": {"Type": "Null"}})", R"({"00100020": 1})",
                           R"({"0010,0020": {"Type": "Null"}, "00100020": {"Type": "Null"}})"})
  {
    SCOPED_TRACE(form);
    EXPECT_RAISES(DicomMap().Unserialize(ParseJson(form)), ErrorCode_BadFileFormat);
  }
}

TEST(DicomMapJson, TakesStringsAndOnRequestSequencesFromTheDetailedForm)
{
  const Json::Value form = ParseJson(R"({
    "0001,0001": {"Type": "String", "Value": "new"},
    "0001,0002": {"Type": "Null", "Value": null},
    "0001,0003": {"Type": "Sequence", "Value": [{}]}})");
  const auto map = MakeMap({{{1, 1}, "old"}, {{1, 2}, "old"}});
  // The first flag keeps the present content and the second admits sequences. "new" replaces
  // "old", whereas the null member is skipped and does not erase the old text of its tag.
  map->FromDicomAsJson(form, true, true);
  EXPECT_EQ(Describe(*map), "0001,0001=new; 0001,0002=old; 0001,0003 sequence");
  EXPECT_EQ(map->GetValue(1, 3).GetSequenceContent(), ParseJson("[{}]"));

  // Without the first flag the map is emptied before loading, and without the second the sequence
  // is passed over.
  map->FromDicomAsJson(form, false, false);
  // The array is refused before the map is emptied, so the earlier content is still there
  // afterwards.
  EXPECT_RAISES(map->FromDicomAsJson(Json::arrayValue, false, false), ErrorCode_BadFileFormat);
  EXPECT_EQ(Describe(*map), "0001,0001=new");
}

TEST(DicomMapJson, RefusesAMalformedMemberOfTheDetailedForm)
{
  // In turn: a name that is no tag, a member that is no object, a missing value, a type that is no
  // string, a string with a number as its value, and a sequence that is no array.
  for (const char* form :
       {R"({"name": {"Type": "String", "Value": ""}})", R"({"00010001": []})",
        R"({"00010001": {"Type": "Null"}})", R"({"00010001": {"Type": 1, "Value": ""}})",
        R"({"00010001": {"Type": "String", "Value": 1}})",
        R"({"00010001": {"Type": "Sequence", "Value": {}}})"})
  {
    SCOPED_TRACE(form);
    EXPECT_RAISES(DicomMap().FromDicomAsJson(ParseJson(form), false, true),
                  ErrorCode_CorruptedFile);
  }
}

TEST(DicomMapJson, JoinsTheValuesOfADicomWebElement)
{
  // Backslashes separate the values, and an entry without a text form leaves an empty place so
  // that later ones keep their position: null, true, [1], 4, null becomes three backslashes, 4 and
  // one more. Reals are written with up to 17 significant digits, hence the long form of 0.1. In a
  // person name, "=" separates the groups: empty ones at the end are cut, but one in the middle
  // stays, as in "A==P".
  const std::pair<const char*, std::string> cases[] = {
      {R"({"vr": "LO"})", ""},
      {R"({"vr": "LO", "Value": []})", ""},
      {R"({"vr": "??", "Value": ["X", "", "Y"]})", R"(X\\Y)"},
      {R"({"vr": "LO", "Value": ["", "X"]})", R"(\X)"},
      {R"({"vr": "DS", "Value": [null, true, [1], 4, null]})", R"(\\\4\)"},
      {R"({"vr": "IS", "Value": [-5000000000, 18446744073709551615]})",
       R"(-5000000000\18446744073709551615)"},
      {R"({"vr": "DS", "Value": [0.5, 0.1, 2.0, 1e20]})", R"(0.5\0.10000000000000001\2\1e+20)"},
      {R"({"vr": "PN", "Value": [{"Alphabetic": "A^B", "Ideographic": "I", "Phonetic": "P"}]})",
       "A^B=I=P"},
      {R"({"vr": "PN", "Value": [{"Alphabetic": "A", "Ideographic": 1, "Phonetic": "P"}]})",
       "A==P"},
      {R"({"vr": "PN", "Value": [{}, {"Ideographic": "I"}]})", R"(\=I)"},
  };
  for (const auto& [element, text] : cases)
  {
    EXPECT_EQ(DescribeDicomWeb(ParseJson(element)), "0010,0010=" + text) << element;
  }

  using Limits = std::numeric_limits<double>;
  // The values are appended in code because JSON text has no notation for NaN or infinity.
  Json::Value extremes = ParseJson(R"({"vr": "FD"})");
  for (double real :
       {Limits::quiet_NaN(), -Limits::quiet_NaN(), -Limits::infinity(), -Limits::min()})
  {
    extremes["Value"].append(real);
  }
  EXPECT_EQ(DescribeDicomWeb(extremes), R"(0010,0010=nan\-nan\-inf\-2.2250738585072014e-308)");
}

TEST(DicomMapJson, DecodesInlineBinaryAndSkipsWhatHasNoText)
{
  // Inline binary takes precedence over the value list beside it.
  EXPECT_EQ(DescribeDicomWeb(ParseJson(R"({"vr": "OB", "InlineBinary": "Zm9v", "Value": [1]})")),
            "0010,0010 binary=foo");
  // A null inline binary does not fall back on the values: the element is left out altogether, as
  // are a null value and a sequence.
  for (const char* element :
       {R"({"vr": "OB", "InlineBinary": null, "Value": [1]})", R"({"vr": "LO", "Value": null})",
        R"({"vr": "SQ", "Value": [1, {}]})"})
  {
    EXPECT_EQ(DescribeDicomWeb(ParseJson(element)), "") << element;
  }
}

TEST(DicomMapJson, RefusesAMalformedDicomWebDataset)
{
  for (const char* dataset : {"[]", R"({"name": {"vr": "LO"}})", R"({"00100010": []})",
                              R"({"00100010": {}})", R"({"00100010": {"vr": 1}})"})
  {
    SCOPED_TRACE(dataset);
    const auto map = MakeMap({{DICOM_TAG_ROWS, "stale"}});
    EXPECT_RAISES(map->FromDicomWeb(ParseJson(dataset)), ErrorCode_BadFileFormat);
    // Unlike the detailed form, a refused dataset leaves the map empty, even when it is not an
    // object at all.
    EXPECT_EQ(map->GetSize(), 0u);
  }
}
