/*
 * Checks that a DICOM path which parses keeps its text through Format and Parse, and that it
 * matches a copy whose universal steps have been given an index.
 */
#include "Sources/DicomFormat/DicomPath.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using namespace Tessark;
using namespace Tessark::Fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  SilenceLog();
  std::optional<DicomPath> pattern;
  try
  {
    pattern = DicomPath::Parse(std::string(data, data + size));
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_ParameterOutOfRange ||
            e.GetErrorCode() == ErrorCode_UnknownDicomTag);
    return 0;
  }

  // A pattern survives its text form, and matches whichever items its universal steps are given.
  DicomPath path = DicomPath::Parse(pattern->Format());
  Require(path.Format() == pattern->Format());
  for (std::size_t level = 0; level < path.GetPrefixLength(); level++)
  {
    if (path.IsPrefixUniversal(level))
    {
      // The input's size serves as an arbitrary index, the same for each universal step; the fixed
      // steps keep theirs.
      path.SetPrefixIndex(level, size);
    }
  }
  Require(DicomPath::IsMatch(*pattern, path));
  return 0;
}
