/*
 * Turns a TessarkException raised while the instance is built into a null result and one log
 * record; an exception of another type, such as std::bad_alloc, still reaches the caller.
 */
#include "Plugin/Check/CheckedInstance.h"

#include "Sources/Logging.h"

namespace TessarkPlugins
{
std::unique_ptr<const CheckedInstance> CheckedInstance::Check(std::string_view dicom,
                                                              SyntaxQuery isKnownToGdcm)
{
  try
  {
    return std::make_unique<CheckedInstance>(dicom, isKnownToGdcm);
  }
  catch (const Tessark::TessarkException& e)
  {
    LOG(INFO) << "This DICOM instance is not fit for GDCM: " << e.GetDetails();
    return nullptr;
  }
}
}  // namespace TessarkPlugins
