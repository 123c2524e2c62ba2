/*
 * Matches DICOM files either through a matcher that the host builds from a DICOM query, or
 * directly against a worklist query. Which of the two pointers is set selects the service in
 * IsMatch(). Only the matcher is owned and freed; the worklist query is borrowed and must outlive
 * the object.
 */
#include "Plugins/Wrapper/FindMatcher.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/MemoryBuffer.h"

namespace TessarkPlugins
{
FindMatcher::FindMatcher(const TessarkPluginWorklistQuery* worklist) : worklist_(worklist)
{
  // Without this check both pointers could be null, and IsMatch() would send a null query to the
  // worklist service.
  if (worklist == nullptr)
  {
    Raise(Tessark::ErrorCode_ParameterOutOfRange);
  }
}

FindMatcher::FindMatcher(const void* query, size_t size)
{
  SetupDicom(query, NarrowSize(size));
}

FindMatcher::FindMatcher(const MemoryBuffer& query) : FindMatcher(query.GetData(), query.GetSize())
{
}

FindMatcher::~FindMatcher()
{
  if (matcher_ != nullptr)
  {
    const _TessarkPluginFreeFindMatcher record{matcher_};
    RunGuarded([&record] { InvokeService(_TessarkPluginService_FreeFindMatcher, &record); });
  }
}

bool FindMatcher::IsMatch(const void* dicom, size_t size) const
{
  const uint32_t dicomSize = NarrowSize(size);
  // A failed call gives the default fallback of 0, which reads as "no match". An answer such as 2
  // comes from the host itself and raises below.
  const int32_t flag = matcher_ != nullptr
                           ? QueryService(_TessarkPluginService_FindMatcherIsMatch,
                                          {matcher_, dicom, dicomSize, nullptr},
                                          &_TessarkPluginFindMatcherIsMatch::isMatch)
                           : QueryService(_TessarkPluginService_WorklistIsMatch,
                                          {worklist_, dicom, dicomSize, nullptr, nullptr},
                                          &_TessarkPluginWorklistQueryOperation::isMatch);
  if (flag != 0 && flag != 1)
  {
    Raise(Tessark::ErrorCode_InternalError);
  }
  return flag == 1;
}

bool FindMatcher::IsMatch(const MemoryBuffer& dicom) const
{
  return IsMatch(dicom.GetData(), dicom.GetSize());
}

void FindMatcher::SetupDicom(const void* query, uint32_t size)
{
  matcher_ = QueryService(_TessarkPluginService_CreateFindMatcher, {nullptr, query, size},
                          &_TessarkPluginCreateFindMatcher::target);
  // Null covers both a failed call and a success that wrote no matcher.
  if (matcher_ == nullptr)
  {
    Raise(Tessark::ErrorCode_InternalError);
  }
}
}  // namespace TessarkPlugins
