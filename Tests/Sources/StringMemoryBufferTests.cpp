#include "Sources/StringMemoryBuffer.h"
#include "Tests/Support/ExpectRaises.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tessark
{
namespace
{
std::string Consume(IMemoryBuffer* created)
{
  const std::unique_ptr<IMemoryBuffer> buffer(created);
  std::string content = "stale";
  buffer->CopyToString(content);
  EXPECT_EQ(buffer->GetSize(), content.size());
  return content;
}

TEST(StringMemoryBuffer, HandsItsBytesOnWithoutCopying)
{
  std::string source(1000, 'x');
  const void* address = source.data();

  const std::unique_ptr<IMemoryBuffer> buffer(StringMemoryBuffer::CreateFromSwap(source));
  EXPECT_EQ(source, "");
  EXPECT_EQ(buffer->GetData(), address);

  std::string target = "stale";
  buffer->MoveToString(target);
  EXPECT_EQ(target, std::string(1000, 'x'));
  EXPECT_EQ(static_cast<const void*>(target.data()), address);
  EXPECT_EQ(buffer->GetSize(), 0u);
  EXPECT_EQ(buffer->GetData(), nullptr);
}

TEST(StringMemoryBuffer, CopiesWhatARangeHasInsideTheString)
{
  const std::string digits = "0123456789";
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromCopy(digits)), digits);
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromCopy(digits, 2, 5)), "234");
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromCopy(digits, 2, 100)), "23456789");
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromCopy(digits, 10, 12)), "");
  EXPECT_RAISES(StringMemoryBuffer::CreateFromCopy(digits, 11, 12), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(StringMemoryBuffer::CreateFromCopy(digits, 5, 2), ErrorCode_ParameterOutOfRange);
}

TEST(StringMemoryBuffer, TakesNullDataOnlyWithSizeZero)
{
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromBuffer("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Consume(StringMemoryBuffer::CreateFromBuffer(nullptr, 0)), "");
  EXPECT_RAISES(StringMemoryBuffer::CreateFromBuffer(nullptr, 1), ErrorCode_NullPointer);
}
}  // namespace
}  // namespace Tessark
