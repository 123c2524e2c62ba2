#pragma once

#include "Sources/TessarkException.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Tessark
{
// The way to read untrusted bytes. It does not own them. Reading beyond the end raises
// BadFileFormat, without logging, and leaves the cursor where it was. Copy it to look ahead.
class ByteCursor
{
public:
  enum class Order
  {
    LittleEndian,
    BigEndian
  };

  explicit ByteCursor(std::string_view bytes, Order order = Order::LittleEndian) :
    rest_(bytes), order_(order)
  {
  }

  bool IsAtEnd() const { return rest_.empty(); }
  std::size_t GetRemainingSize() const { return rest_.size(); }
  std::string_view GetRemainingBytes() const { return rest_; }

  bool StartsWith(std::string_view bytes) const { return rest_.substr(0, bytes.size()) == bytes; }

  std::string_view ReadBytes(std::size_t count)
  {
    if (count > rest_.size())
    {
      throw TessarkException(ErrorCode_BadFileFormat, "A field runs past the end of what holds it",
                             false);
    }
    const std::string_view bytes(rest_.data(), count);
    rest_.remove_prefix(count);
    return bytes;
  }

  void Skip(std::size_t count) { ReadBytes(count); }

  // A cursor that is confined to the next bytes.
  ByteCursor ReadBlock(std::size_t count) { return ByteCursor(ReadBytes(count), order_); }

  uint8_t ReadUint8() { return Read<uint8_t>(); }
  uint16_t ReadUint16() { return Read<uint16_t>(); }
  uint32_t ReadUint32() { return Read<uint32_t>(); }

private:
  template <typename Unsigned>
  Unsigned Read()
  {
    const std::string_view bytes = ReadBytes(sizeof(Unsigned));
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); i++)
    {
      const std::size_t rank = order_ == Order::LittleEndian ? i : sizeof(Unsigned) - 1 - i;
      value |= static_cast<Unsigned>(static_cast<uint8_t>(bytes[i])) << (8 * rank);
    }
    return value;
  }

  std::string_view rest_;
  Order order_;
};
}  // namespace Tessark
