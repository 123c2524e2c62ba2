#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <string>

namespace Tessark
{
// An owned, read-only block of bytes. Several threads may read it at once, as long as none of them
// calls MoveToString().
class IMemoryBuffer : private boost::noncopyable
{
public:
  virtual ~IMemoryBuffer() = default;

  // Replaces the content of the target.
  virtual void CopyToString(std::string& target) const = 0;

  // Replaces the content of the target, and leaves this buffer empty.
  virtual void MoveToString(std::string& target) = 0;

  // Null when the buffer is empty.
  virtual const void* GetData() const = 0;

  virtual size_t GetSize() const = 0;
};
}  // namespace Tessark
