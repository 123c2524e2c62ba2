/*
 * Checks the current time as text, in UTC and in a zone set through TZ, and the least duration of
 * a sleep. The texts are parsed back and must lie between two clock readings taken around the
 * calls, so a second that changes midway does no harm.
 */
#include "Sources/SystemToolbox.h"
#include "Tests/Support/ScopedVariable.h"

#include <gmock/gmock.h>

#include <chrono>
#include <ctime>

namespace Tessark
{
namespace
{
using std::chrono::system_clock;

// strptime() returns the unread rest of the text, so an empty rest proves that the whole text fits
// the format.
std::time_t ParseAsUtc(const std::string& text, const char* format)
{
  std::tm fields{};
  EXPECT_STREQ(strptime(text.c_str(), format, &fields), "");
  return timegm(&fields);
}

TEST(SystemTime, TellsTheTimeInUtcOrInTheLocalZone)
{
  const Testing::ScopedVariable zone("TZ", "EAST-05:30");
  for (const bool utc : {true, false})
  {
    SCOPED_TRACE(utc);
    // POSIX zones count westwards, so EAST-05:30 is ahead of UTC by 5.5 * 3600 = 19800 seconds.
    const std::time_t offset = utc ? 0 : 19800;

    const std::time_t before = system_clock::to_time_t(system_clock::now()) + offset;
    const std::string iso = SystemToolbox::GetNowIsoString(utc);
    std::string date, time;
    SystemToolbox::GetNowDicom(date, time, utc);
    const std::time_t after = system_clock::to_time_t(system_clock::now()) + offset;

    const auto isNow = testing::AllOf(testing::Ge(before), testing::Le(after));
    EXPECT_THAT(iso + " " + date + " " + time,
                testing::MatchesRegex("[0-9]{8}T[0-9]{6} [0-9]{8} [0-9]{6}\\.000000"));
    EXPECT_THAT(ParseAsUtc(iso, "%Y%m%dT%H%M%S"), isNow);
    EXPECT_THAT(ParseAsUtc(date + time, "%Y%m%d%H%M%S.000000"), isNow);
  }
}

TEST(SystemTime, SleepsAtLeastAsLongAsAsked)
{
  const auto start = std::chrono::steady_clock::now();
  SystemToolbox::USleep(5000);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
}
}  // namespace
}  // namespace Tessark
