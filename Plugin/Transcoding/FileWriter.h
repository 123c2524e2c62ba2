#pragma once

#include "Plugin/Check/Syntax.h"
#include "Plugin/Transcoding/PixelData.h"
#include "Plugins/TessarkPluginCppWrapper.h"

#include <gdcmDataSet.h>
#include <gdcmFileMetaInformation.h>

namespace TessarkPlugins
{
// Writes a DICOM file in the given syntax into `target`, a new buffer of the host of exactly the
// file's size. `frames`, when not null, are the native pixels that `dataSet` lacks: they are
// decoded one at a time straight into their place, or into the compressor of a deflated file.
// Besides the new file, the call holds one frame for a deflated file, and the compressed dataset.
//
// Raises what GDCM raises where it cannot write an element (gdcm::Exception, std::exception), the
// errors of NativeFrames::Decode(), NotEnoughMemory, and InternalError where the lengths of the
// two passes disagree. `target` may then hold a partial file.
void WriteFile(MemoryBuffer& target, const gdcm::FileMetaInformation& meta,
               const gdcm::DataSet& dataSet, const NativeFrames* frames, const Syntax& syntax);
}  // namespace TessarkPlugins
