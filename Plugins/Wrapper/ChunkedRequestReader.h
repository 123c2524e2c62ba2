#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>

namespace TessarkPlugins
{
// Receives the body of one REST request piece by piece, then answers it.
class IChunkedRequestReader : private boost::noncopyable
{
public:
  virtual ~IChunkedRequestReader() = default;
  virtual void AddChunk(const void* data, size_t size) = 0;
  virtual void Execute(TessarkPluginRestOutput* output) = 0;
};

namespace Internals
{
// For the verbs that a chunked route does not serve. Returns null.
IChunkedRequestReader* NullChunkedRestCallback(const char* url,
                                               const TessarkPluginHttpRequest* request);

// The host's callbacks, where `reader` is the address of an IChunkedRequestReader. An exception
// gives the same code as in Protect(), but no details; a null reader gives InternalError.
TessarkPluginErrorCode ChunkedRequestReaderAddChunk(TessarkPluginServerChunkedRequestReader* reader,
                                                    const void* data, uint32_t size);
TessarkPluginErrorCode ChunkedRequestReaderExecute(TessarkPluginServerChunkedRequestReader* reader,
                                                   TessarkPluginRestOutput* output);

// Destroys the reader, if there is one.
void ChunkedRequestReaderFinalize(TessarkPluginServerChunkedRequestReader* reader);
}  // namespace Internals
}  // namespace TessarkPlugins
