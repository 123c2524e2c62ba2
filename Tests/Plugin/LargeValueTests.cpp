#include "Tests/Plugin/PluginTest.h"
#include "Tests/Support/Sanitizers.h"

#include <fstream>
#include <random>

namespace Tessark::Testing
{
namespace
{
using LargeValue = PluginTest;

constexpr uint32_t CREATOR = 0x00090010;
constexpr uint32_t VALUE = 0x00091001;
constexpr uint32_t SEQUENCE = 0x00091002;
constexpr size_t MEBIBYTE = size_t{1} << 20;

// Of `size` bytes, which deflate to about a hundredth of that.
std::string MakeSparseValue(size_t size)
{
  std::string value(size, '\0');
  std::minstd_rand random;
  for (size_t i = 0; i < value.size(); i += 512)
  {
    value[i] = static_cast<char>(random());
  }
  return value;
}

// The private value in explicit VR little endian, at the top or in an item.
std::string MakeValueElement(bool isNested, size_t size)
{
  const std::string value = Element(VALUE, "OB", MakeSparseValue(size));
  return isNested ? Sequence(SEQUENCE, "SQ", Element(CREATOR, "LO", "VALUES") + value) : value;
}

struct DeflatedFile
{
  std::string bytes;
  size_t inflatedSize;
};

// A small image after the private value, which is nearly all of the inflated dataset.
DeflatedFile MakeDeflatedFile(bool isNested, size_t size)
{
  Instance instance(DEFLATED);
  instance.Set(CREATOR, "LO", "VALUES")
      .Put(isNested ? SEQUENCE : VALUE, MakeValueElement(isNested, size));
  return {instance, instance.GetDataSet().size()};
}

// In bytes, of this process. Resetting the peak needs Linux 4.0.
size_t ReadMemoryStatus(const std::string& field)
{
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != field;)
  {
  }
  size_t kibibytes = 0;
  EXPECT_TRUE(status >> kibibytes) << field;
  return kibibytes * 1024;
}

void ResetPeakMemory()
{
  ASSERT_TRUE(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
}

TEST_F(LargeValue, IsHeldOnceBesideTheInflatedSourceAndTheAnswer)
{
  if (HAS_SANITIZER)
  {
    GTEST_SKIP() << "A sanitizer's allocator holds what is freed";
  }

  // Large enough that a second copy stands out from the few MiB of the work.
  constexpr size_t SIZE = 64 * MEBIBYTE;
  for (const bool isNested : {false, true})
  {
    for (const char* target : {EXPLICIT, IMPLICIT})
    {
      SCOPED_TRACE(std::string(isNested ? "in an item, " : "at the top, ") + target);
      const DeflatedFile file = MakeDeflatedFile(isNested, SIZE);

      ResetPeakMemory();
      const size_t before = ReadMemoryStatus("VmRSS:");
      const Transcoded transcoded = host_->Transcode(file.bytes, {target});
      const size_t held = ReadMemoryStatus("VmHWM:") - before;

      ASSERT_EQ(transcoded.code, SUCCESS);
      EXPECT_LE(held, file.inflatedSize + transcoded.dicom.size() + 32 * MEBIBYTE);

      // The value keeps its bytes and its length, which the implicit form gives without the VR.
      const std::string value = MakeSparseValue(SIZE);
      const std::string header = target == std::string(EXPLICIT)
                                     ? Header(VALUE, "OB", static_cast<uint32_t>(SIZE))
                                     : Header(VALUE, "", static_cast<uint32_t>(SIZE));
      const size_t place = transcoded.dicom.find(header);
      ASSERT_NE(place, std::string::npos);
      EXPECT_EQ(transcoded.dicom.compare(place + header.size(), SIZE, value), 0);
    }
  }
}
}  // namespace
}  // namespace Tessark::Testing
