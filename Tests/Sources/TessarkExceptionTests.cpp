/*
 * Checks what an exception carries, when it writes to the log, and that a copy does not depend on
 * its source. Assertions at compile time fix which operations the class offers.
 */
#include "Sources/TessarkException.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/ExpectRaises.h"

#include <gmock/gmock.h>
#include <json/value.h>

#include <type_traits>

namespace Tessark::Testing
{
namespace
{
static_assert(!std::is_default_constructible_v<TessarkException>);
static_assert(!std::is_copy_assignable_v<TessarkException>);
// This also rules out std::exception as a base, so handlers for that type do not catch this one.
static_assert(!std::is_polymorphic_v<TessarkException>);

TEST(TessarkException, LogsItsDetailsOnceAndOnlyWhenAsked)
{
  const CapturedLog log;
  const TessarkException bare(ErrorCode_Timeout);
  // Details that are given but empty still count as details, and false keeps them out of the log.
  const TessarkException quiet(ErrorCode_Timeout, "", false);
  EXPECT_FALSE(bare.HasDetails());
  EXPECT_STREQ(bare.GetDetails(), "");
  EXPECT_TRUE(quiet.HasDetails());
  EXPECT_FALSE(bare.HasBeenLogged() || quiet.HasBeenLogged());
  EXPECT_EQ(log.GetText(), "");

  const TessarkException logged(ErrorCode_BadFileFormat, "x");
  // The copy takes over the flag without logging again, hence the single line expected below.
  EXPECT_TRUE(TessarkException(logged).HasBeenLogged());
  EXPECT_STREQ(logged.What(), "Bad file format");
  EXPECT_EQ(logged.GetHttpStatus(), 400);
  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex("E[^\n]* TessarkException.cpp:[0-9]+] Bad file format: x\n"));
}

TEST(TessarkException, ACopyOutlivesItsSource)
{
  // So long a text does not fit the usual small buffer inside a string, so a copy that shared its
  // memory would dangle after the reset.
  auto source = std::make_unique<TessarkException>(ErrorCode_Timeout, std::string(99, 'x'), false);
  const TessarkException copy =
      source->SetHttpStatus(HttpStatus_410_Gone).SetPayload(ErrorPayloadType_RetrieveJob, 42);
  // Clearing the payload after the copy was made shows that the copy has its own.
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
  // The macro records the line on which it is written, which is the one above.
  const std::string line = std::to_string(__LINE__ - 1);
  EXPECT_RAISES(throw failure, ErrorCode_NotImplemented,
                "ErrorCode_NotImplemented triggered from TessarkExceptionTests.cpp:" + line);
  EXPECT_TRUE(failure.HasBeenLogged());
}
}  // namespace
}  // namespace Tessark::Testing
