/*
 * Asks the host for the MIME type of a path, and puts a generic binary type in place of a null
 * answer.
 */
#include "Plugins/Wrapper/MimeTypes.h"

#include "Plugins/Wrapper/GlobalContext.h"

namespace TessarkPlugins
{
const char* AutodetectMimeType(const std::string& path)
{
  _TessarkPluginRetrieveStaticString record{};
  record.argument = path.c_str();
  const char* mimeType = QueryService(_TessarkPluginService_AutodetectMimeType, record,
                                      &_TessarkPluginRetrieveStaticString::result);
  return mimeType == nullptr ? "application/octet-stream" : mimeType;
}
}  // namespace TessarkPlugins
