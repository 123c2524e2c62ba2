/*
 * Checks two things about the in-memory area: an empty range is answered before any lookup, and
 * each operation writes its own line to the info log.
 */
#include "Sources/FileStorage/MemoryStorageArea.h"
#include "Tests/Sources/FileStorage/Attachments.h"

#include <gmock/gmock.h>

using namespace Tessark;
using namespace Tessark::Testing;

TEST(MemoryStorageArea, AnswersAnEmptyRangeWithoutLookingTheUuidUp)
{
  MemoryStorageArea area;
  EXPECT_EQ(Read(area, "unknown", 7, 7), "");
}

TEST(MemoryStorageArea, LogsEachOperation)
{
  const CapturedInfoLog log;
  MemoryStorageArea area;
  Create(area, "id", std::string(1536, 'x'), FileContentType_DicomAsJson);
  Read(area, "id", 2, 5);
  area.Remove("id", FileContentType_StartUser);

  // The whole log must match, so an extra line fails. The last dot of each pattern takes the
  // newline, and 1536 / 1024 gives the 1.50KB.
  EXPECT_THAT(log.GetText(),
              testing::MatchesRegex(
                  R"(I.*] Creating attachment "id" of "2" type \(size: 1.50KB\).)"
                  R"(I.*] Reading attachment "id" of "1" content type \(range from 2 to 5\).)"
                  R"(I.*] Deleting attachment "id" of type 1024.)"));
}
