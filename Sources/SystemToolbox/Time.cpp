#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Tessark
{
namespace
{
std::tm GetNow(bool utc)
{
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm fields{};
  if ((utc ? gmtime_r(&now, &fields) : localtime_r(&now, &fields)) == nullptr)
  {
    throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
  }
  return fields;
}

std::string Format(const std::tm& time, const char* format)
{
  char text[32];
  return {text, std::strftime(text, sizeof(text), format, &time)};
}
}  // namespace

void SystemToolbox::USleep(uint64_t microSeconds)
{
  std::this_thread::sleep_for(std::chrono::duration<uint64_t, std::micro>(microSeconds));
}

std::string SystemToolbox::GetNowIsoString(bool utc)
{
  return Format(GetNow(utc), "%Y%m%dT%H%M%S");
}

void SystemToolbox::GetNowDicom(std::string& date, std::string& time, bool utc)
{
  const std::tm now = GetNow(utc);
  date = Format(now, "%Y%m%d");
  time = Format(now, "%H%M%S.000000");
}
}  // namespace Tessark
