#include "Sources/TessarkException.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>
#include <json/value.h>

#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tessark::Testing
{
namespace
{
static_assert(!std::is_default_constructible_v<TessarkException>);
static_assert(!std::is_copy_assignable_v<TessarkException>);
static_assert(!std::is_polymorphic_v<TessarkException>);

TEST(ErrorCode, DescribesEveryNumber)
{
  const char* unknown = "Unknown error code";
  const char* inPlugin = "Error encountered within some plugin";
  const std::pair<int32_t, const char*> cases[] = {
      {INT32_MIN, unknown},
      {-2, unknown},
      {-1, "Internal error"},
      {0, "Success"},
      {15, "Bad file format"},
      {48, unknown},
      {999, unknown},
      {1015, "SQLite: Cannot start a transaction"},
      {1016, unknown},
      {2021, "Use \"Content\" to inject an image into a new DICOM instance"},
      {2046, unknown},
      {3000, "Unsupported media type"},
      {999999, unknown},
      {1000000, inPlugin},
      {INT32_MAX, inPlugin},
  };
  for (const auto& [code, description] : cases)
  {
    EXPECT_STREQ(EnumerationToString(static_cast<ErrorCode>(code)), description) << code;
  }
}

TEST(ErrorCode, HasHttpStatus500UnlessAnotherApplies)
{
  std::map<int, std::vector<int>> codesByStatus;
  for (int code = -2; code <= 3001; code++)
  {
    codesByStatus[ConvertErrorCodeToHttpStatus(static_cast<ErrorCode>(code))].push_back(code);
  }
  codesByStatus.erase(500);

  const std::map<int, std::vector<int>> expected = {
      {200, {0}},
      {400, {3, 5, 8, 12, 15, 28, 2019, 2020, 2021, 2022, 2023, 2024, 2025}},
      {401, {29}},
      {403, {45}},
      {404, {7, 13, 17, 21}},
      {406, {34}},
      {409, {43, 46}},
      {415, {3000}},
      {416, {41}},
      {503, {36, 42}},
  };
  EXPECT_EQ(codesByStatus, expected);
  EXPECT_EQ(ConvertErrorCodeToHttpStatus(ErrorCode_START_PLUGINS), 500);
}

TEST(HttpStatus, HasAReasonPhraseOnlyWhenKnown)
{
  EXPECT_STREQ(EnumerationToString(HttpStatus_200_Ok), "OK");
  EXPECT_STREQ(EnumerationToString(static_cast<HttpStatus>(414)), "Request-URI Too Long");
  for (int status : {-1, 0, 306, 418, 508})
  {
    EXPECT_RAISES(EnumerationToString(static_cast<HttpStatus>(status)),
                  ErrorCode_ParameterOutOfRange)
        << status;
  }
}

TEST(TessarkException, LogsItsDetailsOnceAndOnlyWhenAsked)
{
  const CapturedLog log;
  const TessarkException bare(ErrorCode_Timeout);
  const TessarkException quiet(ErrorCode_Timeout, "", false);
  EXPECT_FALSE(bare.HasDetails());
  EXPECT_STREQ(bare.GetDetails(), "");
  EXPECT_TRUE(quiet.HasDetails());
  EXPECT_FALSE(bare.HasBeenLogged() || quiet.HasBeenLogged());
  EXPECT_EQ(log.GetText(), "");

  const TessarkException logged(ErrorCode_BadFileFormat, "x");
  EXPECT_TRUE(TessarkException(logged).HasBeenLogged());
  EXPECT_STREQ(logged.What(), "Bad file format");
  EXPECT_EQ(logged.GetHttpStatus(), 400);
  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex("E[^\n]* TessarkException.cpp:[0-9]+] Bad file format: x\n"));
}

TEST(TessarkException, ACopyOutlivesItsSource)
{
  auto source = std::make_unique<TessarkException>(ErrorCode_Timeout, std::string(99, 'x'), false);
  const TessarkException copy =
      source->SetHttpStatus(HttpStatus_410_Gone).SetPayload(ErrorPayloadType_RetrieveJob, 42);
  source->SetPayload(ErrorPayload());
  EXPECT_FALSE(source->GetPayload().HasContent());
  source.reset();

  EXPECT_EQ(copy.GetErrorCode(), ErrorCode_Timeout);
  EXPECT_EQ(copy.GetHttpStatus(), 410);
  EXPECT_EQ(copy.GetDetails(), std::string(99, 'x'));
  EXPECT_EQ(copy.GetPayload().GetType(), ErrorPayloadType_RetrieveJob);
  EXPECT_EQ(copy.GetPayload().GetContent(), 42);
}

TEST(TessarkException, AnInternalFailureNamesItsPlace)
{
  const CapturedLog log;
  const TessarkException failure = TESSARK_INTERNAL_FAILURE(ErrorCode_NotImplemented);
  const std::string line = std::to_string(__LINE__ - 1);
  EXPECT_RAISES(throw failure, ErrorCode_NotImplemented,
                "ErrorCode_NotImplemented triggered from TessarkExceptionTests.cpp:" + line);
  EXPECT_TRUE(failure.HasBeenLogged());
}

TEST(ErrorPayload, FormatsItsTypeAndContentBesideOtherMembers)
{
  Json::Value content;
  content["a"] = 1;
  ErrorPayload payload;
  payload.SetContent(ErrorPayloadType_Dimse, content);
  payload = std::as_const(payload);

  Json::Value target;
  target["Other"] = true;
  payload.Format(target);
  EXPECT_THAT(target.getMemberNames(), testing::ElementsAre("Content", "Other", "Type"));
  EXPECT_EQ(target["Type"], "Dimse");
  EXPECT_EQ(target["Content"], content);
}

TEST(ErrorPayload, RefusesToHoldOrToTellNothing)
{
  ErrorPayload payload;
  EXPECT_RAISES(payload.SetContent(ErrorPayloadType_None, 1), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(payload.SetContent(ErrorPayloadType_Dimse, {}), ErrorCode_ParameterOutOfRange);

  Json::Value target;
  EXPECT_RAISES(payload.GetType(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(payload.GetContent(), ErrorCode_BadSequenceOfCalls);
  EXPECT_RAISES(payload.Format(target), ErrorCode_BadSequenceOfCalls);
  EXPECT_TRUE(target.isNull());

  EXPECT_EQ(StringToErrorPayloadType("RetrieveJob"), ErrorPayloadType_RetrieveJob);
  EXPECT_RAISES(StringToErrorPayloadType("dimse"), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(EnumerationToString(ErrorPayloadType_None), ErrorCode_ParameterOutOfRange);
}
}  // namespace
}  // namespace Tessark::Testing
