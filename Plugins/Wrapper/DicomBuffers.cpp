// The members of MemoryBuffer that obtain or convert DICOM files.

#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"
#include "Plugins/Wrapper/MemoryBuffer.h"
#include "Plugins/Wrapper/TessarkImage.h"
#include "Plugins/Wrapper/TessarkString.h"

namespace TessarkPlugins
{
void MemoryBuffer::GetDicomInstance(const std::string& instanceId)
{
  const _TessarkPluginGetDicomForInstance record{Prepare(), instanceId.c_str()};
  Check(InvokeService(_TessarkPluginService_GetDicomForInstance, &record));
}

void MemoryBuffer::GetDicomQuery(const TessarkPluginWorklistQuery* query)
{
  // This record also serves worklist matching. Value-initialisation leaves the fields that are not
  // set here, such as `isMatch`, null instead of indeterminate.
  _TessarkPluginWorklistQueryOperation record{};
  record.query = query;
  record.target = Prepare();
  Check(InvokeService(_TessarkPluginService_WorklistGetDicomQuery, &record));
}

void MemoryBuffer::CreateDicom(const Json::Value& tags, TessarkPluginCreateDicomFlags flags)
{
  // Without an image, the record carries a null pointer for the pixel data.
  CreateDicomWithImage(tags, nullptr, flags);
}

void MemoryBuffer::CreateDicom(const Json::Value& tags, const TessarkImage& pixelData,
                               TessarkPluginCreateDicomFlags flags)
{
  CreateDicomWithImage(tags, pixelData.GetObject(), flags);
}

void MemoryBuffer::DicomToJson(Json::Value& target, TessarkPluginDicomToJsonFormat format,
                               TessarkPluginDicomToJsonFlags flags, uint32_t maxStringLength) const
{
  _TessarkPluginDicomToJson record{};
  record.buffer = GetData();
  record.size = buffer_.size;
  record.format = format;
  record.flags = flags;
  record.maxStringLength = maxStringLength;
  // A failure of the host reaches TessarkString as null, so its own code is lost and the error
  // only shows in ToJson(). The temporary lives until the end of the statement, long enough for
  // ToJson() to read the text.
  TessarkString(QueryService(_TessarkPluginService_DicomBufferToJson, record,
                             &_TessarkPluginDicomToJson::result))
      .ToJson(target);
}

void MemoryBuffer::CreateDicomWithImage(const Json::Value& tags,
                                        const TessarkPluginImage* pixelData,
                                        TessarkPluginCreateDicomFlags flags)
{
  // The record keeps only a pointer into `json`, which must therefore be a named string that
  // outlives the call. Writing the tags before Prepare() also means that an exception from
  // WriteFastJson() comes before this buffer is touched.
  std::string json;
  WriteFastJson(json, tags);
  const _TessarkPluginCreateDicom record{Prepare(), json.c_str(), pixelData, flags};
  Check(InvokeService(_TessarkPluginService_CreateDicom, &record));
}
}  // namespace TessarkPlugins
