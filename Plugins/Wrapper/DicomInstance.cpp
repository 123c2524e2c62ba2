/*
 * Wraps a parsed DICOM instance of the host and reads its properties, frames and serialised bytes.
 * An object either borrows its handle or owns it, and `toFree_` tells the destructor which. The
 * readers fill one of two records: Query() serves single results such as texts and flags, while
 * DescribeFrame() prepares the record for frames and bytes. Except in ReadBytes(), results come
 * through QueryService(), which hides the host's error code, so each reader has to recognise a
 * failure by the fallback value.
 */
#include "Plugins/Wrapper/DicomInstance.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/MemoryBuffer.h"
#include "Plugins/Wrapper/TessarkString.h"

namespace TessarkPlugins
{
namespace
{
using Access = _TessarkPluginAccessDicomInstance;
using FrameAccess = _TessarkPluginAccessDicomInstance2;

// Parsing and transcoding share this record, and only transcoding names a transfer syntax.
// QueryService() fills in the null first field with the address of its own result. A failure of
// the host and a success without a handle both come back as null, so the caller chooses the error.
const TessarkPluginDicomInstance* Create(_TessarkPluginService service, const void* buffer,
                                         size_t size, const char* transferSyntax,
                                         Tessark::ErrorCode error)
{
  const _TessarkPluginCreateDicomInstance record{nullptr, buffer, NarrowSize(size), transferSyntax};
  const auto* instance = QueryService(service, record, &_TessarkPluginCreateDicomInstance::target);
  if (instance == nullptr)
  {
    Raise(error);
  }
  return instance;
}

template <typename Result>
Result Query(_TessarkPluginService service, const TessarkPluginDicomInstance* instance,
             Result* Access::*output, Result fallback = Result())
{
  Access record{};
  record.instance = instance;
  return QueryService(service, record, output, fallback);
}

TessarkString QueryText(_TessarkPluginService service, const TessarkPluginDicomInstance* instance)
{
  return TessarkString(Query(service, instance, &Access::resultStringToFree));
}

FrameAccess DescribeFrame(const TessarkPluginDicomInstance* instance, uint32_t frameIndex)
{
  FrameAccess record{};
  record.instance = instance;
  record.frameIndex = frameIndex;
  return record;
}

// The record is passed by value, so setting its target does not affect the caller. `target` is
// written last and keeps its content when the host fails.
void ReadBytes(std::string& target, _TessarkPluginService service, FrameAccess record)
{
  TessarkPluginMemoryBuffer block{};
  record.targetBuffer = &block;
  // Unlike QueryService(), this keeps the host's own code. It must precede Assign(), so that only
  // the block of a successful call is taken over.
  CheckSuccess(InvokeService(service, &record));

  MemoryBuffer bytes;
  bytes.Assign(block);
  bytes.ToString(target);
}
}  // namespace

// If Create() raises, construction is incomplete and the destructor does not run, so no null
// handle is given to the host.
DicomInstance::DicomInstance(const void* buffer, size_t size) :
  toFree_(true),
  instance_(Create(_TessarkPluginService_CreateDicomInstance, buffer, size, nullptr,
                   Tessark::ErrorCode_NullPointer))
{
}

DicomInstance::~DicomInstance()
{
  if (toFree_)
  {
    const _TessarkPluginFreeDicomInstance record{
        const_cast<TessarkPluginDicomInstance*>(instance_)};
    // InvokeService() raises once the global context has been reset. Destructors are noexcept by
    // default, so without the guard that exception would end the process.
    RunGuarded([&record] { InvokeService(_TessarkPluginService_FreeDicomInstance, &record); });
  }
}

std::unique_ptr<DicomInstance> DicomInstance::Transcode(const void* buffer, size_t size,
                                                        const std::string& transferSyntax)
{
  // The owner comes first, so that a lack of memory cannot lose the handle.
  auto result = std::make_unique<DicomInstance>(nullptr);
  result->instance_ = Create(_TessarkPluginService_TranscodeDicomInstance, buffer, size,
                             transferSyntax.c_str(), Tessark::ErrorCode_Plugin);
  // Set only after Create() has returned: if it raises, `result` is destroyed with the flag still
  // false and frees nothing.
  result->toFree_ = true;
  return result;
}

std::string DicomInstance::GetRemoteAet() const
{
  const char* aet =
      Query(_TessarkPluginService_GetInstanceRemoteAet, instance_, &Access::resultString);
  // Building a std::string from null is undefined, so this check must come before the return. The
  // text is not wrapped in a TessarkString, as it is not ours to free; the caller gets a copy.
  if (aet == nullptr)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }
  return aet;
}

bool DicomInstance::HasPixelData() const
{
  // The fallback of -1 makes a failure visible. With the default of 0, a failed call would read as
  // "no pixel data"; -1 is neither 0 nor 1 and raises below.
  const int64_t flag = Query(_TessarkPluginService_HasInstancePixelData, instance_,
                             &Access::resultInt64, int64_t{-1});
  if (flag != 0 && flag != 1)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }
  return flag == 1;
}

std::unique_ptr<TessarkImage> DicomInstance::GetDecodedFrame(unsigned int frameIndex) const
{
  // Unlike make_unique, `new` allocates before its argument obtains the handle.
  std::unique_ptr<TessarkImage> image(new TessarkImage(
      QueryService(_TessarkPluginService_GetInstanceDecodedFrame,
                   DescribeFrame(instance_, frameIndex), &FrameAccess::targetImage)));
  if (image->GetObject() == nullptr)
  {
    Raise(Tessark::ErrorCode_Plugin);
  }
  return image;
}

std::string DicomInstance::GetTransferSyntaxUid() const
{
  std::string uid;
  QueryText(_TessarkPluginService_GetInstanceTransferSyntaxUid, instance_).ToString(uid);
  return uid;
}

void DicomInstance::GetJson(Json::Value& target) const
{
  QueryText(_TessarkPluginService_GetInstanceJson, instance_).ToJson(target);
}

void DicomInstance::GetSimplifiedJson(Json::Value& target) const
{
  QueryText(_TessarkPluginService_GetInstanceSimplifiedJson, instance_).ToJson(target);
}

void DicomInstance::GetRawFrame(std::string& target, unsigned int frameIndex) const
{
  ReadBytes(target, _TessarkPluginService_GetInstanceRawFrame,
            DescribeFrame(instance_, frameIndex));
}

void DicomInstance::Serialize(std::string& target) const
{
  // There is no frame to choose here; 0 merely fills the field of the record shared with
  // GetRawFrame().
  ReadBytes(target, _TessarkPluginService_SerializeDicomInstance, DescribeFrame(instance_, 0));
}
}  // namespace TessarkPlugins
