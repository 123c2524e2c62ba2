#include "Sources/SystemToolbox.h"
#include "Sources/TessarkException.h"

#include <boost/noncopyable.hpp>

#include <cstdio>
#include <net/if.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tessark
{
namespace
{
// Walks the system's interfaces. There are none when the system cannot be asked.
class NetworkInterfaces : private boost::noncopyable
{
public:
  NetworkInterfaces() :
    socket_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)),
    list_(socket_ < 0 ? nullptr : if_nameindex()),
    current_(list_)
  {
  }

  ~NetworkInterfaces()
  {
    if (list_ != nullptr)
    {
      if_freenameindex(list_);
    }
    if (socket_ >= 0)
    {
      close(socket_);
    }
  }

  bool IsDone() const { return current_ == nullptr || current_->if_name == nullptr; }
  std::string GetCurrentName() const { return current_->if_name; }
  void Next() { ++current_; }

  std::optional<ifreq> QueryCurrent(unsigned long request) const
  {
    const std::string name = GetCurrentName();
    if (name.size() >= IFNAMSIZ)
    {
      throw TessarkException(ErrorCode_InternalError,
                             "Network interface name too long: '" + name + "'");
    }

    ifreq answer{};
    name.copy(answer.ifr_name, name.size());
    if (ioctl(socket_, request, &answer) != 0)
    {
      return std::nullopt;
    }
    return answer;
  }

private:
  int socket_;
  struct if_nameindex* list_;
  const struct if_nameindex* current_;
};

std::string FormatMacAddress(const sockaddr& address)
{
  const auto* bytes = reinterpret_cast<const unsigned char*>(address.sa_data);
  char text[sizeof("00:00:00:00:00:00")];
  std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return text;
}
}  // namespace

void SystemToolbox::GetMacAddresses(std::set<std::string>& target)
{
  target.clear();
  for (NetworkInterfaces interfaces; !interfaces.IsDone(); interfaces.Next())
  {
    const std::optional<ifreq> flags = interfaces.QueryCurrent(SIOCGIFFLAGS);
    if (flags && (flags->ifr_flags & IFF_LOOPBACK) == 0)
    {
      if (const std::optional<ifreq> address = interfaces.QueryCurrent(SIOCGIFHWADDR))
      {
        target.insert(FormatMacAddress(address->ifr_hwaddr));
      }
    }
  }
}
}  // namespace Tessark
