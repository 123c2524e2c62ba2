#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>

using namespace Tessark;
using namespace Tessark::Fuzzing;

namespace
{
// Whatever the reader leaves in a map, even when it fails, survives the serialized form.
template <typename Reader>
void Check(Reader read, ErrorCode otherRefusal)
{
  DicomMap map;
  try
  {
    read(map);
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_BadFileFormat || e.GetErrorCode() == otherRefusal);
  }

  map.RemoveSequences();
  Json::Value first;
  map.Serialize(first);
  map.Unserialize(first);
  Json::Value second;
  map.Serialize(second);
  Require(first == second);
}

void CheckAllForms(const Json::Value& json)
{
  Check([&](DicomMap& map) { map.Unserialize(json); }, ErrorCode_NotImplemented);
  Check([&](DicomMap& map) { map.FromDicomAsJson(json, false, true); }, ErrorCode_CorruptedFile);
  Check([&](DicomMap& map) { map.FromDicomWeb(json); }, ErrorCode_BadFileFormat);
}
}  // namespace

// The parser of JsonCpp gives the fuzzer no feedback, so a JSON text is tried at each depth of a
// dataset: as the whole, as one element, and as the value of an element.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  SilenceLog();
  Json::Value json;
  if (!Toolbox::ReadJson(json, data, size))
  {
    return 0;
  }
  CheckAllForms(json);

  Json::Value dataset;
  Json::Value& element = dataset["00100010"];
  element = json;
  CheckAllForms(dataset);

  element = Json::objectValue;
  element["vr"] = size % 2 == 0 ? "PN" : "DS";
  element["Type"] = size % 2 == 0 ? "Sequence" : "Binary";
  element["Value"] = element["Content"] = json;
  CheckAllForms(dataset);
  return 0;
}
