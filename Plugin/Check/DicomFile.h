#pragma once

#include "Plugin/Check/DataSet.h"
#include "Plugin/Check/MappedBuffer.h"

#include <boost/noncopyable.hpp>

#include <string_view>

namespace TessarkPlugins
{
// A DICOM file of sound structure, with or without its preamble and meta information. It points
// into the caller's bytes, or into its own inflated dataset. Errors are those of Require.h.
class DicomFile : private boost::noncopyable
{
public:
  DicomFile(std::string_view bytes, SyntaxQuery isKnownToGdcm);

  const DataSet& GetMetaInformation() const { return meta_; }
  const DataSet& GetDataSet() const { return dataSet_; }

  // The one that the file declares, except that an uncompressed file is taken for what it is.
  const Syntax& GetSyntax() const { return *syntax_; }

  // Whether the meta information declares another syntax than GetSyntax().
  bool IsMislabelled() const { return isMislabelled_; }

private:
  DataSet meta_;
  MappedBuffer inflated_;
  DataSet dataSet_;
  const Syntax* syntax_ = nullptr;
  bool isMislabelled_ = false;
};
}  // namespace TessarkPlugins
