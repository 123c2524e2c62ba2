#pragma once

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Tessark
{
// Cuts a stream into blocks of requested sizes, even if its bytes arrive a few at a time.
class StreamBlockReader : private boost::noncopyable
{
public:
  // The stream must outlive the reader.
  explicit StreamBlockReader(std::istream& stream) : stream_(stream) {}

  // Sets the size of the next block. It need not be trusted: memory is taken only as bytes arrive.
  // Raises BadSequenceOfCalls while another block is pending.
  void Schedule(std::size_t blockSize);

  // Delivers the scheduled block, or answers false if the stream cannot complete it yet. The next
  // call goes on where this one stopped, even though the stream has reported its end. Raises
  // BadSequenceOfCalls if the block was delivered already, unless it is empty.
  bool Read(std::string& block);

  // The sum of the blocks delivered.
  uint64_t GetProcessedBytes() const { return processedBytes_; }

private:
  std::istream& stream_;
  std::string block_;
  std::size_t blockSize_ = 0;
  std::size_t blockPos_ = 0;  // The bytes that have arrived; blockSize_ once it is delivered.
  uint64_t processedBytes_ = 0;
};
}  // namespace Tessark
