/*
 * Keeps a name and a stack of contexts for each thread and formats them for the log. Both live in
 * one map under a reader-writer lock, keyed by the id of the calling thread. In plugin mode the
 * names go to the host instead, while the contexts stay here. A memento copies the name and
 * contexts of one thread; its ScopedSetter pushes them onto the thread that constructs it and pops
 * as many when destroyed, so it must be destroyed on that same thread.
 */
#include "Sources/Logging.h"
#include "Sources/Logging/Internals.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"
#include "Sources/TessarkException.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <pthread.h>

namespace Tessark::Logging
{
namespace
{
// Linux takes at most 15 characters and the final null; pthread_setname_np() refuses a longer name
// outright.
constexpr std::size_t SYSTEM_THREAD_NAME_LENGTH = 15;

struct ThreadInformation
{
  std::string name_;                  // Aligned, or empty for a thread without a name.
  std::vector<std::string> context_;  // Oldest first.
};

// The names and contexts of all threads; each operation is about the calling thread. A thread has
// an entry only while it has a name or a context. Thread-local objects would be simpler, but their
// destructors keep a shared object from being unloaded.
class ThreadsInformations : private boost::noncopyable
{
public:
  // Answers a copy, so the caller needs no lock to read it.
  ThreadInformation Get()
  {
    const ReaderWriterLock::ReadLock lock(mutex_);
    const auto entry = content_.find(pthread_self());
    return entry != content_.end() ? entry->second : ThreadInformation();
  }

  // Answers why the name is refused, or null.
  const char* SetName(const std::string& name)
  {
    const ReaderWriterLock::WriteLock lock(mutex_);
    const auto entry = content_.find(pthread_self());
    if (entry != content_.end() && !entry->second.name_.empty())
    {
      return "This thread already has a name or another thread is re-using the same threadId and "
             "you have not called \"ClearCurrentThreadName()\": ";
    }
    // Names are compared in the aligned form in which they are stored; the empty name of an
    // unnamed thread never matches.
    if (std::any_of(content_.begin(), content_.end(),
                    [&](const auto& other) { return other.second.name_ == name; }))
    {
      return "Another thread already uses this thread name: ";
    }
    content_[pthread_self()].name_ = name;
    return nullptr;
  }

  void ClearName()
  {
    const ReaderWriterLock::WriteLock lock(mutex_);
    const auto entry = content_.find(pthread_self());
    if (entry != content_.end())
    {
      entry->second.name_.clear();
      EraseIfEmpty(entry);
    }
  }

  // All or none of them.
  void PushContexts(const std::vector<std::string>& contexts)
  {
    // An empty list must not reach operator[], which would leave an entry with neither name nor
    // context.
    if (!contexts.empty())
    {
      const ReaderWriterLock::WriteLock lock(mutex_);
      std::vector<std::string>& stack = content_[pthread_self()].context_;
      stack.insert(stack.end(), contexts.begin(), contexts.end());
    }
  }

  bool PopContext()
  {
    const ReaderWriterLock::WriteLock lock(mutex_);
    const auto entry = content_.find(pthread_self());
    if (entry == content_.end() || entry->second.context_.empty())
    {
      return false;
    }
    entry->second.context_.pop_back();
    EraseIfEmpty(entry);
    return true;
  }

private:
  using Content = std::map<pthread_t, ThreadInformation>;

  void EraseIfEmpty(Content::iterator entry)
  {
    if (entry->second.name_.empty() && entry->second.context_.empty())
    {
      content_.erase(entry);
    }
  }

  ReaderWriterLock mutex_;  // Guards content_.
  Content content_;
};

TESSARK_LOG_STATE ThreadsInformations threads_;

// Constant initial values make these ready before any constructor runs, without TESSARK_LOG_STATE.
std::atomic<bool> enableThreadNames_{true};
std::atomic<bool> enableThreadContexts_{true};
std::atomic<bool> logCallerThreadNameInContext_{false};

// Pads on the left to a fixed width. A longer name would wrap the unsigned subtraction, so callers
// limit the size first.
std::string AlignName(const std::string& name)
{
  return std::string(MAX_THREAD_NAME_LENGTH - name.size(), ' ') + name;
}

std::string GetNameOrIdentifier()
{
  std::string name = threads_.Get().name_;
  if (!name.empty())
  {
    return name;
  }
  char identifier[MAX_THREAD_NAME_LENGTH + 1];
  // snprintf() cuts an identifier that is too long, which keeps it within the size that
  // AlignName() accepts.
  std::snprintf(identifier, sizeof(identifier), "%lx", pthread_self());
  return AlignName(identifier);
}

// In plugin mode the names are with the host, which has no service to read them back.
void CheckLocalMode()
{
  if (Internals::IsPluginMode())
  {
    throw TessarkException(ErrorCode_NotImplemented);
  }
}
}  // namespace

// Answers false when the name is refused in local mode; the reason goes to standard error. There,
// a thread must clear its name before it takes another.
bool SetCurrentThreadName(const std::string& name)
{
  if (name.size() > MAX_THREAD_NAME_LENGTH)
  {
    throw TessarkException(ErrorCode_InternalError, "Thread name can not exceed " +
                                                        std::to_string(MAX_THREAD_NAME_LENGTH) +
                                                        ": " + name);
  }

  if (Internals::IsPluginMode())
  {
    Internals::SendThreadNameToHost(name);
    return true;
  }

  if (const char* refusal = threads_.SetName(AlignName(name)))
  {
    Internals::PrintOnStandardError(refusal + name);
    return false;
  }
  // The system gets the unpadded name, cut to its limit; the registry keeps the whole one.
  pthread_setname_np(pthread_self(), name.substr(0, SYSTEM_THREAD_NAME_LENGTH).c_str());
  return true;
}

void ClearCurrentThreadName()
{
  if (Internals::IsPluginMode())
  {
    Internals::ClearThreadNameOnHost();
  }
  else
  {
    threads_.ClearName();
  }
}

// The name comes padded on the left; a thread without a name gets its id in hexadecimal.
std::string GetCurrentThreadName()
{
  CheckLocalMode();
  return GetNameOrIdentifier();
}

bool HasCurrentThreadName()
{
  CheckLocalMode();
  return !threads_.Get().name_.empty();
}

void SetThreadNamesEnabled(bool enabled)
{
  enableThreadNames_ = enabled;
}

void SetThreadContextsEnabled(bool enabled)
{
  enableThreadContexts_ = enabled;
}

void SetThreadNamesInContextsEnabled(bool enabled)
{
  logCallerThreadNameInContext_ = enabled;
}

void PushCurrentThreadContext(const std::string& context)
{
  if (context.empty())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  threads_.PushContexts({context});
}

bool PopCurrentThreadContext()
{
  const bool popped = threads_.PopContext();
  if (!popped)
  {
    Internals::PrintOnStandardError("Cannot pop from an empty context");
  }
  return popped;
}

ScopedCurrentThreadContextSetter::ScopedCurrentThreadContextSetter(const std::string& context)
{
  PushCurrentThreadContext(context);
}

ScopedCurrentThreadContextSetter::~ScopedCurrentThreadContextSetter()
{
  PopCurrentThreadContext();
}

ThreadContextMemento::ThreadContextMemento()
{
  // This is a copy, so moving out of it leaves the registry as it was.
  ThreadInformation thread = threads_.Get();
  context_ = std::move(thread.context_);
  threadName_ = std::move(thread.name_);
}

ThreadContextMemento::ScopedSetter::ScopedSetter(const ThreadContextMemento& memento)
{
  std::vector<std::string> contexts = memento.context_;
  if (logCallerThreadNameInContext_ && enableThreadNames_ && !memento.threadName_.empty())
  {
    // Put first, as the oldest context: "a" and "b" become "from ...", "a" and "b", and count_ is
    // 3.
    contexts.insert(contexts.begin(), "from " + memento.threadName_);
  }
  threads_.PushContexts(contexts);
  count_ = contexts.size();
}

ThreadContextMemento::ScopedSetter::~ScopedSetter()
{
  // Pops by the stored count, since the settings may have changed in the meantime. The contexts
  // that the thread had before stay.
  for (std::size_t i = 0; i < count_; i++)
  {
    PopCurrentThreadContext();
  }
}

std::unique_ptr<ThreadContextMemento> CreateCurrentThreadContextMemento()
{
  return std::make_unique<ThreadContextMemento>();
}

std::string Internals::FormatThreadName()
{
  return enableThreadNames_ ? GetNameOrIdentifier() + " " : "";
}

std::string Internals::FormatThreadContexts()
{
  if (!enableThreadContexts_)
  {
    return "";
  }
  std::string text;
  for (const std::string& context : threads_.Get().context_)
  {
    // Contexts "a" and "b" give "| a | b | "; without any, the text stays empty.
    text += "| " + context + " ";
  }
  return text.empty() ? text : text + "| ";
}
}  // namespace Tessark::Logging
