/*
 * Shared helpers for tests of storage areas, which shorten the calls to the area interface and
 * turn the buffers it returns into strings.
 */
#pragma once

#include "Sources/FileStorage/IStorageArea.h"
#include "Sources/Logging.h"
#include "Tests/Support/CapturedLog.h"

#include <memory>
#include <string>

namespace Tessark::Testing
{
// Its first four digits, 6f and 1a, name the directories that the file system storage puts it in.
inline const std::string UUID = "6f1a2b3c-0000-4000-8000-00000000000a";

inline void Create(IStorageArea& area, const std::string& uuid, const std::string& content,
                   FileContentType type = FileContentType_Dicom)
{
  area.Create(uuid, content.data(), content.size(), type);
}

// Takes ownership.
inline std::string TakeBytes(IMemoryBuffer* buffer)
{
  std::string bytes;
  // The temporary owner frees the buffer at the end of the statement, even if the move raises.
  std::unique_ptr<IMemoryBuffer>(buffer)->MoveToString(bytes);
  return bytes;
}

// The byte at "end" is not included: 2 to 5 gives three bytes.
inline std::string Read(IStorageArea& area, const std::string& uuid, uint64_t start, uint64_t end)
{
  return TakeBytes(area.ReadRange(uuid, FileContentType_Dicom, start, end));
}

// Storage areas write their records at INFO.
struct CapturedInfoLog : CapturedLog
{
  // The base class is built first and destroyed last, so the capture is in place for as long as
  // INFO is on.
  CapturedInfoLog() { Logging::EnableInfoLevel(true); }
  ~CapturedInfoLog() { Logging::EnableInfoLevel(false); }
};
}  // namespace Tessark::Testing
