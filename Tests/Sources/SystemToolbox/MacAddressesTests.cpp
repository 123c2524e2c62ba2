/*
 * Compares the MAC addresses that SystemToolbox reports with those read straight from sysfs, and
 * skips itself where there is no loopback interface.
 */
#include "Sources/SystemToolbox.h"
#include "Tests/Support/Files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Tessark
{
namespace
{
TEST(SystemNetwork, ListsTheAddressesThatSysfsShows)
{
  if (!std::filesystem::exists("/sys/class/net/lo"))
  {
    GTEST_SKIP() << "Needs sysfs";
  }
  std::set<std::string> addresses{"stale"};
  SystemToolbox::GetMacAddresses(addresses);

  std::set<std::string> expected;
  bool allAreEthernet = true;
  for (const auto& interface : std::filesystem::directory_iterator("/sys/class/net"))
  {
    if (interface.is_directory() && interface.path().filename() != "lo")
    {
      const std::string line = Testing::ReadBytes(interface.path() / "address");
      // sizeof counts the terminating zero, so 18 stands for 17 characters plus the line feed that
      // ends the sysfs text and is cut off below.
      if (line.size() == sizeof("00:00:00:00:00:00"))
      {
        expected.insert(line.substr(0, line.size() - 1));
      }
      else
      {
        allAreEthernet = false;
      }
    }
  }

  // The system pads or cuts the addresses of other interfaces, such as tunnels, to six bytes.
  EXPECT_THAT(addresses, testing::IsSupersetOf(expected));
  // If every line had that length, equality also proves that the stale entry was cleared.
  EXPECT_TRUE(addresses == expected || !allAreEthernet);
}
}  // namespace
}  // namespace Tessark
