/*
 * Checks how the full JSON form of DICOM, where a tag maps to its name, type and value, is reduced
 * to bare values under the tag or the name. Sequences become arrays whose items are reduced in the
 * same way, and malformed input raises.
 */
#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"
#include "Tests/Support/ParseJson.h"

namespace Tessark
{
namespace
{
using Testing::ParseJson;

TEST(ToolboxDicomAsJson, SimplifiesDicomByTagOrByName)
{
  const Json::Value full = ParseJson(R"({
    "0008,1140": {"Name": "Images", "Type": "Sequence", "Value": [
      {"0008,1155": {"Name": "Uid", "Type": "String", "Value": "1.2"}}, {}]},
    "0009,0001": {"Name": "Private", "Type": "TooLong"},
    "0009,0002": {"Name": "Private", "Type": "String", "Value": "last"},
    "0010,0010": {"Name": "Patient", "Type": "Null"},
    "7fe0,0010": {"Name": "Pixels", "Type": "Binary", "Value": "data:"}})");

  Json::Value simple = "old";
  Toolbox::SimplifyDicomAsJson(simple, full, DicomToJsonFormat_Short);
  EXPECT_EQ(simple, ParseJson(R"({"0008,1140": [{"0008,1155": "1.2"}, {}], "0009,0001": null,
                                  "0009,0002": "last", "0010,0010": null, "7fe0,0010": null})"));
  Toolbox::SimplifyDicomAsJson(simple, full, DicomToJsonFormat_Human);
  // Two tags share the name Private, so the later one wins and its text replaces the null.
  EXPECT_EQ(simple, ParseJson(R"({"Images": [{"Uid": "1.2"}, {}], "Private": "last",
                                  "Patient": null, "Pixels": null})"));
  // The full format is no simplification, so asking for it is a parameter error.
  EXPECT_RAISES(Toolbox::SimplifyDicomAsJson(simple, full, DicomToJsonFormat_Full),
                ErrorCode_ParameterOutOfRange);
}

TEST(ToolboxDicomAsJson, RefusesToSimplifyMalformedDicom)
{
  // In turn: no object at the top, a tag that is no object, an unknown type, a string whose value
  // is an array, a sequence without a value, and a sequence item that is no object.
  for (const char* text :
       {"[]", R"({"t": 1})", R"({"t": {"Type": "Other", "Value": []}})",
        R"({"t": {"Type": "String", "Value": []}})", R"({"t": {"Type": "Sequence"}})",
        R"({"t": {"Type": "Sequence", "Value": [1]}})"})
  {
    Json::Value simple;
    EXPECT_RAISES(Toolbox::SimplifyDicomAsJson(simple, ParseJson(text), DicomToJsonFormat_Short),
                  ErrorCode_BadFileFormat)
        << text;
  }
}
}  // namespace
}  // namespace Tessark
