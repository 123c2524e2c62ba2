#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>

namespace TessarkPlugins
{
class MemoryBuffer;

// Has the host match DICOM files against a C-FIND query or a worklist query.
class FindMatcher : private boost::noncopyable
{
public:
  // Borrows the query. Raises ParameterOutOfRange when it is null.
  explicit FindMatcher(const TessarkPluginWorklistQuery* worklist);

  // The query is a DICOM file. These raise InternalError when the host fails.
  FindMatcher(const void* query, size_t size);
  explicit FindMatcher(const MemoryBuffer& query);

  ~FindMatcher();

  // A failure of the host counts as no match. An answer that is neither yes nor no raises
  // InternalError.
  bool IsMatch(const void* dicom, size_t size) const;
  bool IsMatch(const MemoryBuffer& dicom) const;

private:
  void SetupDicom(const void* query, uint32_t size);

  // Exactly one of them is set.
  TessarkPluginFindMatcher* matcher_ = nullptr;
  const TessarkPluginWorklistQuery* worklist_ = nullptr;
};
}  // namespace TessarkPlugins
