/*
 * Puts a preamble of 128 zero bytes before the input and parses the meta information. Where this
 * succeeds, the file must also pass IsDicomFile, and bytes added at its end must not change what
 * was read.
 */
#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Tessark;
using namespace Tessark::Fuzzing;

// The input is what follows the preamble.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  SilenceLog();
  std::vector<uint8_t> file(128 + size);
  std::copy_n(data, size, file.begin() + 128);

  DicomMap map;
  try
  {
    if (DicomMap::ParseDicomMetaInformation(map, file.data(), file.size()))
    {
      Require(DicomMap::IsDicomFile(file.data(), file.size()));

      // The dataset has no say in the meta information.
      Json::Value before;
      map.Serialize(before);
      // May move the buffer, so data() is asked for again below.
      file.resize(file.size() + 16, 0xff);
      Require(DicomMap::ParseDicomMetaInformation(map, file.data(), file.size()));
      Json::Value after;
      map.Serialize(after);
      Require(before == after);
    }
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_ParameterOutOfRange);
  }
  return 0;
}
