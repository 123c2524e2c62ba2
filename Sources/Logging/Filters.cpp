/*
 * Keeps the switches that tell whether a level, a category or a message id may be logged. One
 * atomic word holds the enabled categories of INFO and TRACE, so those need no lock, while the
 * disabled message ids are a set behind a reader-writer lock. The setters keep TRACE within INFO:
 * enabling TRACE enables INFO, and disabling INFO disables TRACE.
 */
#include "Sources/Logging.h"
#include "Sources/Logging/Internals.h"
#include "Sources/MultiThreading/ReaderWriterLock.h"
#include "Sources/TessarkException.h"

#include <atomic>
#include <set>

namespace Tessark::Logging
{
namespace
{
// The INFO mask in the low half and the TRACE mask in the high half. In one word, concurrent
// changes cannot leave a category enabled for TRACE but not for INFO.
std::atomic<uint64_t> categoriesMasks_{0};

constexpr uint32_t ALL_CATEGORIES = 0xffffffff;

TESSARK_LOG_STATE ReaderWriterLock messageIdsLock_;  // Guards disabledMessageIds_.
TESSARK_LOG_STATE std::set<std::string> disabledMessageIds_;

constexpr uint64_t InfoBits(uint32_t categories)
{
  return categories;
}

constexpr uint64_t TraceBits(uint32_t categories)
{
  // Widened first, since shifting a 32-bit value by 32 is undefined. The category bit 0x2 becomes
  // 0x200000000.
  return uint64_t{categories} << 32;
}

void SetInfoEnabled(uint32_t categories, bool enabled)
{
  if (enabled)
  {
    categoriesMasks_ |= InfoBits(categories);
  }
  else
  {
    // With INFO at 0x3 and TRACE at 0x1, disabling 0x1 leaves INFO at 0x2 and TRACE at 0.
    categoriesMasks_ &= ~(InfoBits(categories) | TraceBits(categories));
  }
}

void SetTraceEnabled(uint32_t categories, bool enabled)
{
  if (enabled)
  {
    categoriesMasks_ |= InfoBits(categories) | TraceBits(categories);
  }
  else
  {
    categoriesMasks_ &= ~TraceBits(categories);
  }
}

bool IsAnyEnabled(uint64_t bits)
{
  // One common bit is enough, so IsInfoLevelEnabled() is true as soon as a single category is.
  return (categoriesMasks_ & bits) != 0;
}
}  // namespace

void EnableInfoLevel(bool enabled)
{
  SetInfoEnabled(ALL_CATEGORIES, enabled);
}

void EnableTraceLevel(bool enabled)
{
  SetTraceEnabled(ALL_CATEGORIES, enabled);
}

bool IsInfoLevelEnabled()
{
  return IsAnyEnabled(InfoBits(ALL_CATEGORIES));
}

bool IsTraceLevelEnabled()
{
  return IsAnyEnabled(TraceBits(ALL_CATEGORIES));
}

void SetCategoryEnabled(LogLevel level, LogCategory category, bool enabled)
{
  switch (level)
  {
    case LogLevel_INFO:
      SetInfoEnabled(category, enabled);
      break;

    case LogLevel_TRACE:
      SetTraceEnabled(category, enabled);
      break;

    // Errors and warnings have no mask: IsCategoryEnabled() lets them through unconditionally.
    default:
      throw TessarkException(ErrorCode_ParameterOutOfRange,
                             "Can only modify the parameters of the INFO and TRACE levels");
  }
}

bool IsCategoryEnabled(LogLevel level, LogCategory category)
{
  switch (level)
  {
    case LogLevel_ERROR:
    case LogLevel_WARNING:
      return true;

    case LogLevel_INFO:
      return IsAnyEnabled(InfoBits(category));

    case LogLevel_TRACE:
      return IsAnyEnabled(TraceBits(category));

    default:
      return false;
  }
}

void SetMessageIdEnabled(const std::string& messageId, bool enabled)
{
  const ReaderWriterLock::WriteLock lock(messageIdsLock_);
  if (enabled)
  {
    disabledMessageIds_.erase(messageId);
  }
  else
  {
    disabledMessageIds_.insert(messageId);
  }
}

bool IsMessageIdEnabled(const std::string& messageId)
{
  const ReaderWriterLock::ReadLock lock(messageIdsLock_);
  // The set holds disabled ids only, so an id never seen before is enabled.
  return disabledMessageIds_.count(messageId) == 0;
}
}  // namespace Tessark::Logging
