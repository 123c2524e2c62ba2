#pragma once

#include <boost/noncopyable.hpp>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Tessark::Testing
{
// Sets an environment variable for its own lifetime. The C library's time zone follows TZ.
class ScopedVariable : private boost::noncopyable
{
public:
  ScopedVariable(const char* name, const std::string& value) : name_(name)
  {
    if (const char* previous = std::getenv(name))
    {
      previous_ = previous;
    }
    setenv(name, value.c_str(), 1);
    tzset();
  }

  ~ScopedVariable()
  {
    previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_);
    tzset();
  }

private:
  const char* name_;
  std::optional<std::string> previous_;
};
}  // namespace Tessark::Testing
