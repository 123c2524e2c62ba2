#include "Sources/DicomFormat/StreamBlockReader.h"

#include "Sources/TessarkException.h"

#include <algorithm>
#include <istream>
#include <utility>

namespace Tessark
{
namespace
{
// How far the block may grow ahead of the bytes that have arrived.
constexpr std::size_t GROWTH_STEP = 64 * 1024;
}  // namespace

void StreamBlockReader::Schedule(std::size_t blockSize)
{
  if (blockPos_ < blockSize_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  blockSize_ = blockSize;
  blockPos_ = 0;
}

bool StreamBlockReader::Read(std::string& block)
{
  if (blockSize_ > 0 && blockPos_ == blockSize_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }

  // A stream that once ran dry gives nothing more until it is told to forget that.
  if (stream_.eof() && !stream_.bad())
  {
    stream_.clear();
  }

  while (blockPos_ < blockSize_)
  {
    const std::size_t wanted = std::min(blockSize_ - blockPos_, GROWTH_STEP);
    block_.resize(blockPos_ + wanted);
    stream_.read(&block_[blockPos_], wanted);
    blockPos_ += stream_.gcount();
    if (blockPos_ < block_.size())
    {
      return false;
    }
  }

  processedBytes_ += blockSize_;
  block = std::exchange(block_, {});
  return true;
}
}  // namespace Tessark
