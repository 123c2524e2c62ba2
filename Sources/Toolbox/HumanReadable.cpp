/*
 * Formats sizes, durations and speeds through one routine, which divides a value by the step of
 * its scale until it fits a unit.
 */
#include "Sources/Toolbox.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Tessark
{
namespace
{
struct Scale
{
  double step;
  size_t unitsCount;
  const char* units[5];
};

constexpr Scale SIZES = {1024, 5, {" bytes", "KB", "MB", "GB", "TB"}};
constexpr Scale DURATIONS = {1000, 4, {"ns", "us", "ms", "s"}};
constexpr Scale SPEEDS = {1000, 4, {"bps", "kbps", "Mbps", "Gbps"}};

std::string Format(double value, const Scale& scale)
{
  size_t unit = 0;
  // Stops at the last unit, however large the value: 1536 bytes become 1.50KB, but 2048TB stays in
  // TB.
  for (; value >= scale.step && unit + 1 < scale.unitsCount; unit++)
  {
    value /= scale.step;
  }

  std::ostringstream text;
  // Keeps the global C++ locale from changing the decimal point or grouping the digits.
  text.imbue(std::locale::classic());
  if (unit > 0)
  {
    text << std::fixed << std::setprecision(2);
  }
  text << value << scale.units[unit];
  return text.str();
}
}  // namespace

std::string Toolbox::GetHumanFileSize(uint64_t sizeInBytes)
{
  return Format(sizeInBytes, SIZES);
}

std::string Toolbox::GetHumanDuration(uint64_t durationInNanoseconds)
{
  return Format(durationInNanoseconds, DURATIONS);
}

std::string Toolbox::GetHumanTransferSpeed(bool full, uint64_t sizeInBytes,
                                           uint64_t durationInNanoseconds)
{
  // The factor 8e9 moves the product to floating point, so it cannot wrap around as an integer:
  // 1024 bytes in 1e9 ns give 8192 bits per second.
  const double bitsPerSecond = sizeInBytes * 8e9 / std::max<uint64_t>(durationInNanoseconds, 1);
  std::string speed = Format(bitsPerSecond, SPEEDS);
  if (!full)
  {
    return speed;
  }
  return GetHumanFileSize(sizeInBytes) + " in " + GetHumanDuration(durationInNanoseconds) + " = " +
         speed;
}
}  // namespace Tessark
