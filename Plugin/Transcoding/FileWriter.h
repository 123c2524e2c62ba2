#pragma once

#include "Plugin/Check/Syntax.h"
#include "Plugin/Transcoding/PixelData.h"
#include "Plugins/TessarkPluginCppWrapper.h"

#include <gdcmDataSet.h>
#include <gdcmFileMetaInformation.h>
#include <gdcmValue.h>

#include <ostream>
#include <string_view>

namespace TessarkPlugins
{
// A value of the source that stays in the source's bytes, which must outlive the writing, instead
// of being copied into GDCM's dataset: WriteFile() writes it straight into its place. It stands for
// the copy that GDCM would be given: `bytes` padded to an even length with `padding`, then turned
// into the processor's order by reversing its words of `wordSize` bytes (1 for none). Only
// WriteFile() writes it: GDCM's own writers would write its header alone.
class SourceValue final : public gdcm::Value
{
public:
  SourceValue(std::string_view bytes, char padding, unsigned wordSize) :
    bytes_(bytes), padding_(padding), wordSize_(wordSize)
  {
  }

  gdcm::VL GetLength() const override;
  void SetLength(gdcm::VL length) override;  // Raises InternalError: the bytes are the source's
  void Clear() override;                     // Likewise
  bool operator==(const gdcm::Value& other) const override { return &other == this; }

  // As GDCM writes its copy, reversing its words of `swapSize` bytes (1 for none). The header is
  // the caller's to write; GDCM never calls this.
  void Write(std::ostream& stream, unsigned swapSize) const;

private:
  std::string_view bytes_;
  char padding_;
  unsigned wordSize_;
};

// Writes a DICOM file in the given syntax into `target`, a new buffer of the host of exactly the
// file's size. `frames`, when not null, are the native pixels that `dataSet` lacks: they are
// decoded one at a time straight into their place, or into the compressor of a deflated file.
// Values that are SourceValue are written from the source's bytes likewise, at any depth; the
// sequences that hold them must have undefined lengths, as must their items. Besides the new
// file, the call holds one frame for a deflated file, and the compressed dataset.
//
// Raises BadFileFormat, with a reason and before anything is written, for an element that would
// be written short or without its value: one too long for the 16-bit length of its VR in explicit
// VR, one whose header gives another length, or a SourceValue where GDCM's writers would meet it
// (in `meta`, or in a fragment). Raises what GDCM raises where it cannot write an element
// (gdcm::Exception, std::exception), the errors of NativeFrames::Decode(), NotEnoughMemory, and
// InternalError where the lengths of the two passes disagree. `target` may then hold a partial
// file.
void WriteFile(MemoryBuffer& target, const gdcm::FileMetaInformation& meta,
               const gdcm::DataSet& dataSet, const NativeFrames* frames, const Syntax& syntax);
}  // namespace TessarkPlugins
