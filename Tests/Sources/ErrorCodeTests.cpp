/*
 * Covers three lookups keyed by number: the description of an error code, the HTTP status it is
 * answered with, and the reason phrase of a status. The first two have an answer for any number,
 * so that plugin codes and unknown codes can still be reported, whereas an unknown status raises.
 */
#include "Sources/ErrorCode.h"
#include "Tests/Support/ExpectRaises.h"

#include <map>
#include <utility>
#include <vector>

namespace Tessark
{
namespace
{
TEST(ErrorCode, DescribesEveryNumber)
{
  const char* unknown = "Unknown error code";
  const char* inPlugin = "Error encountered within some plugin";
  // The cases stand at the edges of the known blocks and in the gaps between them. From 1000000 up
  // to the largest number, a code belongs to a plugin and gets one shared text.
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
  // The range goes one number beyond the known codes at both ends, and includes the unused numbers
  // in between.
  for (int code = -2; code <= 3001; code++)
  {
    codesByStatus[ConvertErrorCodeToHttpStatus(static_cast<ErrorCode>(code))].push_back(code);
  }
  // What remains are the exceptions. A code missing from the table below is thereby checked to
  // give 500.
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
  // Plugin codes start far beyond the loop, so the first is checked by itself.
  EXPECT_EQ(ConvertErrorCodeToHttpStatus(ErrorCode_START_PLUGINS), 500);
}

TEST(HttpStatus, HasAReasonPhraseOnlyWhenKnown)
{
  EXPECT_STREQ(EnumerationToString(HttpStatus_200_Ok), "OK");
  EXPECT_STREQ(EnumerationToString(static_cast<HttpStatus>(414)), "Request-URI Too Long");
  // Includes gaps among the known statuses, not just numbers outside them.
  for (int status : {-1, 0, 306, 418, 508})
  {
    EXPECT_RAISES(EnumerationToString(static_cast<HttpStatus>(status)),
                  ErrorCode_ParameterOutOfRange)
        << status;
  }
}
}  // namespace
}  // namespace Tessark
