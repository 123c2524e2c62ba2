#pragma once

#include <boost/noncopyable.hpp>

#include <csignal>

namespace Tessark::Testing
{
// Handles a signal for its own lifetime, in a way that interrupts system calls.
class ScopedSignalHandler : private boost::noncopyable
{
public:
  ScopedSignalHandler(int signal, void (*handler)(int)) : signal_(signal)
  {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigaction(signal, &action, &previous_);
  }

  ~ScopedSignalHandler() { sigaction(signal_, &previous_, nullptr); }

private:
  int signal_;
  struct sigaction previous_;
};
}  // namespace Tessark::Testing
