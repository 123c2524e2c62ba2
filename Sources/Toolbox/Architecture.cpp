/*
 * Tells the byte order of the host and reverses the bytes of fixed-size items in place, the string
 * overload handing its own buffer to the raw one.
 */
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <boost/endian/conversion.hpp>

#include <algorithm>

namespace Tessark
{
Endianness Toolbox::DetectEndianness()
{
  using boost::endian::order;
  return order::native == order::little ? Endianness_Little : Endianness_Big;
}

void Toolbox::SwapEndianness(void* data, size_t dataSize, size_t itemSize)
{
  // Zero is tested first, since a remainder by zero is undefined.
  if (itemSize == 0 || dataSize % itemSize != 0)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  uint8_t* const bytes = static_cast<uint8_t*>(data);
  // With an item size of 2, the bytes 01 02 03 04 become 02 01 04 03.
  for (size_t offset = 0; offset < dataSize; offset += itemSize)
  {
    std::reverse(bytes + offset, bytes + offset + itemSize);
  }
}

void Toolbox::SwapEndianness(std::string& buffer, size_t itemSize)
{
  if (!buffer.empty())
  {
    SwapEndianness(buffer.data(), buffer.size(), itemSize);
  }
}

size_t Toolbox::BoundMemorySizeToCurrentArchitecture(uint64_t size)
{
  // Keeps the conversion below lossless.
  static_assert(sizeof(size_t) == sizeof(uint64_t), "Only 64-bit platforms are supported");
  return size;
}
}  // namespace Tessark
