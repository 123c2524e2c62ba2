/*
 * Checks the byte order and size limit of the platform, and the reversal of bytes within items.
 */
#include "Sources/Toolbox.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
TEST(ToolboxArchitecture, IsLittleEndianWith64BitSizes)
{
  EXPECT_EQ(Toolbox::DetectEndianness(), Endianness_Little);
  EXPECT_EQ(Toolbox::BoundMemorySizeToCurrentArchitecture(UINT64_MAX), UINT64_MAX);
}

TEST(ToolboxArchitecture, SwapsWholeItemsOnly)
{
  // Each item is reversed by itself: with size 3, 123 and 456 become 321 and 654.
  const std::pair<size_t, const char*> cases[] = {{1, "123456"}, {2, "214365"}, {3, "321654"}};
  for (const auto& [itemSize, expected] : cases)
  {
    std::string bytes = "123456";
    Toolbox::SwapEndianness(bytes, itemSize);
    EXPECT_EQ(bytes, expected);
  }

  // Three bytes are no multiple of 2; refusal leaves them as they were.
  std::string bytes = "123";
  EXPECT_RAISES(Toolbox::SwapEndianness(bytes, 2), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(Toolbox::SwapEndianness(bytes, 0), ErrorCode_ParameterOutOfRange);
  EXPECT_EQ(bytes, "123");
  bytes.clear();
  EXPECT_NO_THROW(Toolbox::SwapEndianness(bytes, 0));
}
}  // namespace
}  // namespace Tessark
