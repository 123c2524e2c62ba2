/*
 * Carries the host's C callbacks for a chunked request over to a C++ reader object. The host holds
 * the reader as an opaque pointer, which each callback turns back into an IChunkedRequestReader.
 * AddChunk and Execute run behind one guard that makes an error code of an exception, while the
 * finalizer takes ownership and ends the reader's life.
 */
#include "Plugins/Wrapper/ChunkedRequestReader.h"

#include "Plugins/Wrapper/Failures.h"

#include <memory>

namespace TessarkPlugins
{
namespace
{
IChunkedRequestReader* Unwrap(TessarkPluginServerChunkedRequestReader* reader)
{
  // The cast adjusts no address, so the pointer must be that of the IChunkedRequestReader base,
  // not of a derived object.
  return reinterpret_cast<IChunkedRequestReader*>(reader);
}

template <typename Action>
TessarkPluginErrorCode RunReader(TessarkPluginServerChunkedRequestReader* reader, Action action)
{
  // A failed boost::lexical_cast inside the reader counts as malformed input, hence BadFileFormat
  // in place of the default Plugin.
  return reader == nullptr ? TessarkPluginErrorCode_InternalError
                           : RunGuarded(action, TessarkPluginErrorCode_BadFileFormat);
}
}  // namespace

namespace Internals
{
IChunkedRequestReader* NullChunkedRestCallback(const char*, const TessarkPluginHttpRequest*)
{
  return nullptr;
}

TessarkPluginErrorCode ChunkedRequestReaderAddChunk(TessarkPluginServerChunkedRequestReader* reader,
                                                    const void* data, uint32_t size)
{
  return RunReader(reader, [=] { Unwrap(reader)->AddChunk(data, size); });
}

TessarkPluginErrorCode ChunkedRequestReaderExecute(TessarkPluginServerChunkedRequestReader* reader,
                                                   TessarkPluginRestOutput* output)
{
  return RunReader(reader, [=] { Unwrap(reader)->Execute(output); });
}

void ChunkedRequestReaderFinalize(TessarkPluginServerChunkedRequestReader* reader)
{
  const std::unique_ptr<IChunkedRequestReader> owned(Unwrap(reader));
}
}  // namespace Internals
}  // namespace TessarkPlugins
