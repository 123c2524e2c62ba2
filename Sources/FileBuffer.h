#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace Tessark
{
// Accumulates bytes in a temporary file, to be read back once all are there. After a failed write,
// Append() and Read() keep raising FileStorageCannotWrite. Not thread-safe.
class FileBuffer : private boost::noncopyable
{
public:
  // Raises CannotWriteFile when the file cannot be created.
  FileBuffer();
  ~FileBuffer();

  // Raises BadSequenceOfCalls after the first Read().
  void Append(const char* buffer, size_t size);

  // May be called repeatedly.
  void Read(std::string& target);

private:
  struct PImpl;
  std::unique_ptr<PImpl> pimpl_;
};
}  // namespace Tessark
