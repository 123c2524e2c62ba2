#pragma once

#include "Plugin/Check/DicomFile.h"

#include <gdcmDataSet.h>

namespace TessarkPlugins
{
// Copies every element of the file's dataset with its value, ready for GDCM to write in the target
// encoding. Left out are the group lengths, and the pixel data with its offset tables; a compressed
// icon is uncompressed. `isSigned` tells whether the image's samples are signed, which overrules
// Pixel Representation: where it says signed against it, the values of US that follow the sign
// become SS with their bits, at any depth down to an item with its own Pixel Representation, as
// those of an icon whose own stream says signed. Rejects an element that would not keep its value,
// as in Require.h.
void CopyAttributes(gdcm::DataSet& copy, const DicomFile& file, bool isSigned, Encoding target);
}  // namespace TessarkPlugins
