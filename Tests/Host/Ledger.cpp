/*
 * Tracks by address what the plugin holds, and notes misuse as texts. Each entry keeps its object
 * alive through a shared pointer until it is taken back; texts and buffers are guarded strings,
 * checked at that moment. Living ledgers are also listed globally, so that the static Free() can
 * find the holder of an address.
 */
#include "Tests/Host/Ledger.h"

#include "Tests/Host/ServiceTable.h"

#include <algorithm>

namespace Tessark::Testing
{
namespace
{
// Also makes each string too long for the small-string buffer of the usual standard libraries, so
// its bytes stay in place when it is moved.
constexpr size_t GUARD_SIZE = 32;

std::mutex livingMutex;  // Guards GetLiving(). Taken before the mutex of a ledger.

// Built on first use, since a host may itself be a static object.
std::vector<Ledger*>& GetLiving()
{
  static std::vector<Ledger*> living;
  return living;
}
}  // namespace

std::string AllocateGuarded(size_t size)
{
  return std::string(size + GUARD_SIZE, UNWRITTEN);
}

// For 10 usable bytes the string has 42, and bytes 10 to 41 must still be UNWRITTEN. Pass only
// memory from AllocateGuarded() that still has its guard, or the subtraction wraps around.
bool RemoveGuard(std::string& memory)
{
  const size_t size = memory.size() - GUARD_SIZE;
  const bool intact = memory.find_first_not_of(UNWRITTEN, size) == std::string::npos;
  memory.resize(size);
  return intact;
}

Ledger::Ledger()
{
  const std::lock_guard lock(livingMutex);
  GetLiving().push_back(this);
}

Ledger::~Ledger()
{
  const std::lock_guard lock(livingMutex);
  std::vector<Ledger*>& living = GetLiving();
  living.erase(std::find(living.begin(), living.end(), this));
}

void Ledger::Free(void* data)
{
  // Held to the end, so that no ledger can be destroyed between being found and being used.
  const std::lock_guard lock(livingMutex);
  const std::vector<Ledger*>& living = GetLiving();
  const auto holder = std::find_if(living.begin(), living.end(),
                                   [data](const Ledger* ledger) { return ledger->Holds(data); });
  // If no ledger holds the address, the newest one is asked to take it, which fails and so records
  // the problem there. At least one ledger must be alive.
  try
  {
    (holder == living.end() ? living.back() : *holder)->TakeMemory(data);
  }
  catch (const Refusal&)
  {
    // The problem is noted, and Free has no result.
  }
}

char* Ledger::NewText(std::string_view text)
{
  char* memory = NewMemory("text", text.size() + 1);
  // copy() returns the number of bytes copied, which is the index of the terminator: "abc" takes 4
  // bytes, with the zero at index 3.
  memory[text.copy(memory, text.size())] = '\0';
  return memory;
}

TessarkPluginMemoryBuffer Ledger::NewBuffer(std::string_view content)
{
  const TessarkPluginMemoryBuffer buffer =
      NewUnwrittenBuffer(static_cast<uint32_t>(content.size()));
  content.copy(static_cast<char*>(buffer.data), buffer.size);
  return buffer;
}

// Even a size of 0 yields a non-null address, thanks to the guard, and it has to be given back
// like any other.
TessarkPluginMemoryBuffer Ledger::NewUnwrittenBuffer(uint32_t size)
{
  return {NewMemory("buffer", size), size};
}

std::string Ledger::TakeMemory(const void* data)
{
  std::string memory = std::move(*Take<std::string>(data));
  if (!RemoveGuard(memory))
  {
    AddProblem("Written past the end of a text or buffer");
  }
  return memory;
}

void Ledger::AddProblem(std::string problem)
{
  const std::lock_guard lock(mutex_);
  problems_.push_back(std::move(problem));
}

std::vector<std::string> Ledger::GetProblems() const
{
  const std::lock_guard lock(mutex_);
  std::vector<std::string> problems = problems_;
  for (const auto& [address, entry] : entries_)
  {
    problems.push_back(std::string("Leaked: ") + entry.kind);
  }
  return problems;
}

bool Ledger::Holds(const void* address) const
{
  const std::lock_guard lock(mutex_);
  return entries_.count(address) != 0;
}

char* Ledger::NewMemory(const char* kind, size_t size)
{
  const auto memory = std::make_shared<std::string>(AllocateGuarded(size));
  Insert(memory->data(), kind, memory);
  return memory->data();
}

void Ledger::Insert(const void* address, const char* kind, std::any object)
{
  const std::lock_guard lock(mutex_);
  entries_[address] = {kind, std::move(object)};
}

// The type must match exactly, so an image passed where a text is expected is refused, and its
// entry stays.
std::any Ledger::Find(const void* address, const std::type_info& type, bool remove)
{
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(address);
  if (found == entries_.end() || found->second.object.type() != type)
  {
    // Appended directly, because AddProblem() would lock the mutex that is already held.
    problems_.push_back(remove ? "Freed twice, or never allocated as such"
                               : "Used after being freed, or never allocated as such");
    throw Refusal{TessarkPluginErrorCode_ParameterOutOfRange};
  }

  // Copies the shared pointer, not the object, so the object outlives the removal of its entry.
  std::any object = found->second.object;
  if (remove)
  {
    entries_.erase(found);
  }
  return object;
}
}  // namespace Tessark::Testing
