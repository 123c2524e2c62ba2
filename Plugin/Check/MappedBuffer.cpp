/*
 * Reserves a range of inaccessible addresses with mmap() and opens it page by page with mprotect()
 * as the buffer grows, so the data never moves. Sizes in bytes limit what callers may ask for,
 * while whole pages are what the system maps. Throughout, size_ stays within both most_ and
 * committed_, and neither of those exceeds reserved_.
 */
#include "Plugin/Check/MappedBuffer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace TessarkPlugins
{
namespace
{
// With pages of 4,096 bytes, 5,000 becomes 8,192, while 0 and 4,096 stay as they are. The check
// keeps the sum from wrapping round to a small size.
size_t RoundToPages(size_t size)
{
  static const size_t PAGE = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (size > SIZE_MAX - PAGE)
  {
    throw std::bad_alloc();
  }
  return (size + PAGE - 1) / PAGE * PAGE;
}
}  // namespace

// Inaccessible addresses cost no memory, though they count against a limit of the address space;
// the kernel charges the pages that mprotect() makes writable, and so refuses them where it cannot
// keep its promise.
MappedBuffer::MappedBuffer(size_t most) : most_(most), reserved_(RoundToPages(most))
{
  if (reserved_ == 0)
  {
    return;
  }
  void* addresses = mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (addresses == MAP_FAILED)
  {
    most_ = 0;
    reserved_ = 0;
    throw std::bad_alloc();
  }
  data_ = static_cast<char*>(addresses);
}

MappedBuffer::MappedBuffer(MappedBuffer&& other) noexcept
{
  Swap(other);
}

MappedBuffer& MappedBuffer::operator=(MappedBuffer&& other) noexcept
{
  // The temporary leaves with the old mapping and unmaps it; moving a buffer to itself keeps its
  // bytes.
  MappedBuffer(std::move(other)).Swap(*this);
  return *this;
}

MappedBuffer::~MappedBuffer()
{
  if (reserved_ > 0)
  {
    munmap(data_, reserved_);
  }
}

void MappedBuffer::Grow(size_t size)
{
  if (size > most_)
  {
    throw std::length_error("A mapped buffer cannot grow past its reservation");
  }
  const size_t committed = RoundToPages(size);
  if (committed > committed_)
  {
    // Only pages not yet open are changed, and the fields are updated afterwards, so a refusal
    // leaves the buffer as it was.
    if (mprotect(data_ + committed_, committed - committed_, PROT_READ | PROT_WRITE) != 0)
    {
      throw std::bad_alloc();
    }
    committed_ = committed;
  }
  size_ = std::max(size_, size);
}

void MappedBuffer::Trim(size_t size)
{
  if (size > size_)
  {
    throw std::length_error("A mapped buffer cannot be trimmed to more than it holds");
  }
  const size_t kept = RoundToPages(size);
  if (kept < reserved_)
  {
    munmap(data_ + kept, reserved_ - kept);
  }
  // Lowering most_ to the exact size stops Grow() from using the rest of the last page.
  most_ = size;
  reserved_ = kept;
  committed_ = std::min(committed_, kept);
  size_ = size;
  if (kept == 0)
  {
    data_ = nullptr;
  }
}

void MappedBuffer::Swap(MappedBuffer& other) noexcept
{
  std::swap(data_, other.data_);
  std::swap(size_, other.size_);
  std::swap(most_, other.most_);
  std::swap(committed_, other.committed_);
  std::swap(reserved_, other.reserved_);
}
}  // namespace TessarkPlugins
