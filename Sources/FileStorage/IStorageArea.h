#pragma once

#include "Sources/Enumerations.h"
#include "Sources/IMemoryBuffer.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tessark
{
// A type of the server, which this framework only passes through.
class DicomInstanceToStore;

// Keeps attachments. One UUID names one attachment, whatever its content type.
class IStorageArea : private boost::noncopyable
{
public:
  virtual ~IStorageArea() = default;

  // Raises InternalError when the UUID is taken, and NullPointer for null content of a non-zero
  // size. A failure leaves the area as it was.
  virtual void Create(const std::string& uuid, const void* content, size_t size,
                      FileContentType type) = 0;

  // The bytes from `start` to `end`, which is excluded. The caller owns the buffer.
  virtual IMemoryBuffer* ReadRange(const std::string& uuid, FileContentType type, uint64_t start,
                                   uint64_t end) = 0;

  // Whether reading a range costs less than reading the whole attachment.
  virtual bool HasEfficientReadRange() const = 0;

  // Ignores a UUID that is not stored.
  virtual void Remove(const std::string& uuid, FileContentType type) = 0;
};

// The same operations in the form that the server's plugin layer expects. Create gives the custom
// data to record in the attachment's FileInfo, and the other operations get it back.
class IPluginStorageArea : private boost::noncopyable
{
public:
  virtual ~IPluginStorageArea() = default;

  virtual void Create(std::string& customData, const std::string& uuid, const void* content,
                      size_t size, FileContentType type, CompressionType compression,
                      const DicomInstanceToStore* instance) = 0;

  virtual IMemoryBuffer* ReadRange(const std::string& uuid, FileContentType type, uint64_t start,
                                   uint64_t end, const std::string& customData) = 0;

  virtual bool HasEfficientReadRange() const = 0;

  virtual void Remove(const std::string& uuid, FileContentType type,
                      const std::string& customData) = 0;
};
}  // namespace Tessark
