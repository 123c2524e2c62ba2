#pragma once

#include "Plugins/TessarkCPlugin.h"

#include <boost/noncopyable.hpp>

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Tessark::Testing
{
// Fills fresh memory, so that bytes which the plugin left alone can be told from those it wrote.
constexpr char UNWRITTEN = '\xa5';

// Unwritten memory of `size` bytes, followed by a guard. Its address survives a move.
std::string AllocateGuarded(size_t size);

// Removes the guard. False if it was written to.
bool RemoveGuard(std::string& memory);

// The bytes that a record or a callback points to.
inline std::string_view ViewOf(const void* data, size_t size)
{
  return {static_cast<const char*>(data), size};
}

// Keeps account of everything that the host has handed to the plugin. Thread-safe. An address that
// the plugin does not hold, or holds as something else, is noted as a problem and throws a Refusal.
class Ledger : private boost::noncopyable
{
public:
  Ledger();
  ~Ledger();

  // The context's Free. It is not told its context, so it asks every ledger that is alive.
  static void Free(void* data);

  // `kind` is a constant text that names the object in problems.
  template <typename Handle, typename T>
  Handle* Add(const char* kind, std::shared_ptr<T> object)
  {
    void* address = object.get();
    Insert(address, kind, std::move(object));
    return static_cast<Handle*>(address);
  }

  template <typename T>
  T& Get(const void* handle)
  {
    return *std::any_cast<std::shared_ptr<T>>(Find(handle, typeid(std::shared_ptr<T>), false));
  }

  // The plugin no longer holds the handle.
  template <typename T>
  std::shared_ptr<T> Take(const void* handle)
  {
    return std::any_cast<std::shared_ptr<T>>(Find(handle, typeid(std::shared_ptr<T>), true));
  }

  // Memory that comes back through the context's Free, or as the answer of a callback.
  char* NewText(std::string_view text);
  TessarkPluginMemoryBuffer NewBuffer(std::string_view content);
  TessarkPluginMemoryBuffer NewUnwrittenBuffer(uint32_t size);
  std::string TakeMemory(const void* data);

  void AddProblem(std::string problem);

  // Those noted, then a leak for everything that the plugin holds.
  std::vector<std::string> GetProblems() const;

private:
  struct Entry
  {
    const char* kind;
    std::any object;
  };

  bool Holds(const void* address) const;
  char* NewMemory(const char* kind, size_t size);
  void Insert(const void* address, const char* kind, std::any object);
  std::any Find(const void* address, const std::type_info& type, bool remove);

  mutable std::mutex mutex_;  // Guards entries_ and problems_.
  std::map<const void*, Entry> entries_;
  std::vector<std::string> problems_;
};
}  // namespace Tessark::Testing
