/*
 * Checks who owns the memory that the host allocates for buffers and strings, and how their
 * content becomes JSON. Blocks are filled, swapped, released and taken over, and allocations or
 * services are made to fail in between. The JSON tests tell absent content from content that can't
 * be parsed, by the error raised and by the messages logged.
 */
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

#include <cstring>

namespace TessarkPlugins
{
namespace
{
using HostMemory = WrapperTest;
using testing::StartsWith;

TEST_F(HostMemory, BufferIsCopiedOrFilledInPlace)
{
  // The explicit length keeps the zero byte and the "b" after it, where a plain C string would end
  // at "a".
  const std::string binary("a\0b", 3);
  MemoryBuffer buffer;
  buffer.Assign(binary);
  EXPECT_EQ(TextOf(buffer), binary);

  // A null source with a size allocates the block and leaves its 4 bytes for the caller to fill.
  buffer.Assign(nullptr, 4);
  std::memcpy(buffer.GetData(), "four", 4);
  EXPECT_EQ(TextOf(buffer), "four");

  buffer.Assign(nullptr, 0);
  EXPECT_TRUE(buffer.IsEmpty());
  EXPECT_EQ(buffer.GetData(), nullptr);
  EXPECT_EQ(TextOf(buffer), "");
  // Each of the three Assign calls asks the host for a block, even the one of size 0.
  EXPECT_EQ(host_.CountCalls(_TessarkPluginService_CreateMemoryBuffer), 3u);
}

TEST_F(HostMemory, BufferHasOneOwnerAtATime)
{
  MemoryBuffer a;
  MemoryBuffer b;
  a.Assign("first");
  b.Assign("second");
  a.Swap(b);

  TessarkPluginMemoryBuffer block = a.Release();
  // After the swap a held "second", which block now owns. The first Release emptied a, so a second
  // one has nothing to give.
  EXPECT_EQ(a.Release().data, nullptr);
  EXPECT_EQ(TextOf(b), "first");

  // Assigning a raw block takes it over and clears the caller's structure, so that two owners
  // never refer to the same memory.
  b.Assign(block);
  EXPECT_EQ(block.data, nullptr);
  EXPECT_EQ(block.size, 0u);
  EXPECT_EQ(TextOf(b), "second");
}

TEST_F(HostMemory, AnyRefusalToAllocateIsALackOfMemory)
{
  MemoryBuffer buffer;
  buffer.Assign("old");
  // The code of the host doesn't matter: a refused allocation becomes NotEnoughMemory even if the
  // reported code is Success. The old content is gone as well.
  for (const auto code : {TessarkPluginErrorCode_Timeout, TessarkPluginErrorCode_Success})
  {
    host_.FailService(_TessarkPluginService_CreateMemoryBuffer, code);
    EXPECT_RAISES(buffer.Assign("new"), ErrorCode_NotEnoughMemory);
    EXPECT_TRUE(buffer.IsEmpty());
  }
}

TEST_F(HostMemory, WhatAFailedServiceLeftBehindIsNotFreed)
{
  // This byte lives on the stack, so a buffer that kept the pointer and freed it would corrupt
  // memory.
  char garbage = 0;
  host_.GetServices().Serve<_TessarkPluginReadFile>(_TessarkPluginService_ReadFile,
                                                    [&](const auto& p)
                                                    {
                                                      *p.target = {&garbage, 1};
                                                      // Refusing only after the target was filled imitates
                                                      // a service that fails halfway.
                                                      throw Refusal{
                                                          TessarkPluginErrorCode_InexistentFile};
                                                    });

  MemoryBuffer buffer;
  EXPECT_RAISES(buffer.ReadFile("path"), ErrorCode_InexistentFile);
  EXPECT_TRUE(buffer.IsEmpty());
}

TEST_F(HostMemory, BufferConvertsToAndFromJson)
{
  MemoryBuffer buffer;
  Json::Value value;
  // An empty buffer raises without logging, unlike the empty TessarkString in the next test.
  EXPECT_RAISES(buffer.ToJson(value), ErrorCode_InternalError);
  EXPECT_THAT(TakeErrors(), IsEmpty());

  buffer.AssignJson(ParseJson(R"({"a": [1, 2]})"));
  EXPECT_EQ(TextOf(buffer), R"({"a":[1,2]})");
  buffer.ToJson(value);
  EXPECT_EQ(value["a"][1], 2);

  buffer.Assign("[1, 2");
  EXPECT_RAISES(buffer.ToJson(value), ErrorCode_BadFileFormat);
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Cannot parse JSON: * Line 1"),
                                        "Cannot convert some memory buffer to JSON"));
}

TEST_F(HostMemory, StringOwnsItsTextAndParsesIt)
{
  TessarkString text;
  Json::Value value;
  std::string copy = "old";
  text.ToString(copy);
  EXPECT_EQ(copy, "");
  EXPECT_RAISES(text.ToJson(value), ErrorCode_InternalError);
  EXPECT_THAT(TakeErrors(), ElementsAre("Cannot convert an empty memory buffer to JSON"));

  // A text of length 0 is not the same as no text: it reaches the parser and fails there as
  // BadFileFormat.
  text.Assign(host_.GetLedger().NewText(""));
  EXPECT_RAISES(text.ToJson(value), ErrorCode_BadFileFormat);

  text.Assign(host_.GetLedger().NewText("/* note */ 7"));
  text.ToString(copy);
  EXPECT_EQ(copy, "/* note */ 7");
  text.ToJson(value);
  EXPECT_TRUE(value.hasComment(Json::commentBefore));

  Json::Value bare;
  text.ToJsonWithoutComments(bare);
  EXPECT_EQ(bare, 7);
  EXPECT_FALSE(bare.hasComment(Json::commentBefore));
}

TEST_F(HostMemory, JsonReadersAnswerFalseForAnyBadText)
{
  // The last text nests 100000 arrays, and this too must come back as false, not as an exception
  // or an exhausted stack.
  for (const std::string& text : {std::string(), std::string("[1, 2"), std::string(100000, '[')})
  {
    Json::Value value = "old";
    EXPECT_FALSE(ReadJson(value, text.data(), text.size()));
    EXPECT_FALSE(ReadJsonWithoutComments(value, text));
    EXPECT_EQ(value, "old");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(StartsWith("Cannot parse JSON: "), StartsWith("Cannot parse JSON: ")));
  }
}
}  // namespace
}  // namespace TessarkPlugins
