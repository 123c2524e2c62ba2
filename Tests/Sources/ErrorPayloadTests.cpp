/*
 * Checks a payload that is either empty or holds both a type and a JSON content. SetContent is the
 * only way shown to fill it, and until that succeeds the getters and Format raise.
 */
#include "Sources/ErrorPayload.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>
#include <json/value.h>

#include <utility>

namespace Tessark
{
namespace
{
TEST(ErrorPayload, FormatsItsTypeAndContentBesideOtherMembers)
{
  Json::Value content;
  content["a"] = 1;
  ErrorPayload payload;
  payload.SetContent(ErrorPayloadType_Dimse, content);
  // Copies the payload onto itself; an assignment that dropped the old content before copying
  // would lose it here.
  payload = std::as_const(payload);

  Json::Value target;
  target["Other"] = true;
  payload.Format(target);
  // Format adds its two members and keeps those already there. The names come back sorted.
  EXPECT_THAT(target.getMemberNames(), testing::ElementsAre("Content", "Other", "Type"));
  EXPECT_EQ(target["Type"], "Dimse");
  EXPECT_EQ(target["Content"], content);
}

TEST(ErrorPayload, RefusesToHoldOrToTellNothing)
{
  ErrorPayload payload;
  EXPECT_RAISES(payload.SetContent(ErrorPayloadType_None, 1), ErrorCode_ParameterOutOfRange);
  // The braces make a null JSON value, which does not count as content.
  EXPECT_RAISES(payload.SetContent(ErrorPayloadType_Dimse, {}), ErrorCode_ParameterOutOfRange);

  Json::Value target;
  // Neither refused call above has left anything behind.
  EXPECT_RAISES(payload.GetType(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(payload.GetContent(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(payload.Format(target), ErrorCode_BadSequenceOfCalls);
  // Format raised before it touched the target.
  EXPECT_TRUE(target.isNull());

  EXPECT_EQ(StringToErrorPayloadType("RetrieveJob"), ErrorPayloadType_RetrieveJob);
  EXPECT_RAISES(StringToErrorPayloadType("dimse"), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(EnumerationToString(ErrorPayloadType_None), ErrorCode_ParameterOutOfRange);
}
}  // namespace
}  // namespace Tessark
