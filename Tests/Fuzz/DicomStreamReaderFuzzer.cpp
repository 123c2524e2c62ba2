#include "Sources/DicomFormat/DicomStreamReader.h"
#include "Tests/Fuzz/Fuzzing.h"
#include "Tests/Sources/DicomFormat/EncodedFiles.h"
#include "Tests/Sources/DicomFormat/StreamTranscript.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Tessark;
using namespace Tessark::Fuzzing;
using namespace Tessark::Testing;

namespace
{
std::string MakeFile(uint8_t kind, const std::string& bytes)
{
  // The first five syntaxes cover every way of encoding a dataset.
  if (kind <= DicomTransferSyntax_JPEGProcess1)
  {
    const char* uid = GetTransferSyntaxUid(DicomTransferSyntax(kind));
    return FileWithMeta(ShortElement(DICOM_TAG_TRANSFER_SYNTAX_UID, "UI", uid)) + bytes;
  }
  return kind % 2 == 0 ? FileWithMeta(bytes) : FilePrefix() + bytes;
}
}  // namespace

// The first byte chooses where in a file the rest goes, and the second the size of its pieces.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  SilenceLog();
  if (size < 2)
  {
    return 0;
  }
  const std::string file = MakeFile(data[0] % 8, std::string(data + 2, data + size));
  Require(Transcribe(file, file.size()) == Transcribe(file, data[1] + 1));

  uint64_t offset;
  ValueRepresentation vr;
  if (DicomStreamReader::LookupPixelDataOffset(offset, vr, file))
  {
    const std::string tag = file.substr(offset, 4);
    Require(tag == std::string("\xe0\x7f\x10\x00", 4) || tag == std::string("\x7f\xe0\x00\x10", 4));
  }
  return 0;
}
