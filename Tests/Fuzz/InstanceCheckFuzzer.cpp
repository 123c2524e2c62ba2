/*
 * Runs the instance checks on a whole file and aborts when a file they accept has pixel data that
 * disagrees with its description. The main image is tested first, then CheckNested walks the items
 * of sequences and tests the images found there. A BadFileFormat rejection is an ordinary result:
 * one of the file ends the run, one of a nested image only that test. The custom mutator sometimes
 * replaces the input with a prepared file.
 */
#include "Plugin/Check/CheckedInstance.h"
#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Structure.h"
#include "Sources/TessarkException.h"
#include "Tests/Fuzz/Fuzzing.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace Tessark;
using namespace TessarkPlugins;
using Tessark::Fuzzing::Require;

namespace
{
// What the codecs rely on when they size their buffers.
void RequireSizesAgree(const CheckedImage& image, size_t fileSize)
{
  const PixelDescription& pixels = image.GetDescription();
  Require(pixels.framesCount > 0);
  if (pixels.GetPixelsPerFrame() == 0)
  {
    // Nothing reads the pixel data of an image without pixels.
    Require(image.GetNativePixels().empty() && image.GetCompressedFrames().empty());
    return;
  }
  if (!pixels.HasWholeBytes() || image.GetCodec() == Codec::Video)
  {
    return;
  }

  // Widened before multiplying, so that the product is computed in 64 bits.
  const uint64_t size = uint64_t{pixels.GetFrameSize()} * pixels.framesCount;
  if (image.GetCodec() == Codec::Native)
  {
    const bool isSubsampled = pixels.photometric == Photometric::YbrFull422;
    // In 4:2:2, two pixels share their colour samples and take 4 samples instead of 6: 24 bytes
    // shrink to 16. The value may be longer, for instance by a padding byte.
    Require(image.GetNativePixels().size() >= (isSubsampled ? size / 3 * 2 : size));
    Require(!image.HasSwappedWords() || image.GetNativePixels().size() % 2 == 0);
  }
  else
  {
    Require(image.GetCompressedFrames().size() == pixels.framesCount);
    Require(size <= GetExpansionLimit(fileSize));
  }
  // One colour for each possible stored value, 256 for 8 bits, so that no pixel indexes past the
  // end.
  Require(!image.GetPalette() || image.GetPalette()->colours.size() == size_t{1}
                                                                           << pixels.bitsAllocated);
}

// Require aborts rather than throws, so a failed check inside the action is not mistaken for a
// rejection.
template <typename Action>
void AllowRejection(Action action)
{
  try
  {
    action();
  }
  catch (const TessarkException& e)
  {
    Require(e.GetErrorCode() == ErrorCode_BadFileFormat);
  }
}

// Icons, and sequences that no VR gives away, are checked only when they are transcoded.
void CheckNested(const DataSet& dataSet, const Syntax& syntax, unsigned depth, size_t fileSize)
{
  for (const Element& element : dataSet.GetElements())
  {
    // FE FF begins an item tag, (FFFE,E000), in little-endian order; a value shorter than two
    // bytes compares unequal.
    const bool mayHideItems = element.kind == Element::Kind::Bytes && element.vr == nullptr &&
                              element.value.substr(0, 2) == "\xfe\xff";
    std::vector<DataSet> hiddenItems;
    if (mayHideItems)
    {
      ElementsBudget budget;
      AllowRejection([&] { hiddenItems = ReadHiddenItems(element, depth, budget); });
    }
    for (const DataSet& item : mayHideItems ? hiddenItems : element.items)
    {
      CheckNested(item, syntax, depth + 1, fileSize);
    }
    // At depth 0 the pixel data belongs to the main image, which has been tested already.
    if (depth > 0 && element.tag == DICOM_TAG_PIXEL_DATA)
    {
      AllowRejection([&] { RequireSizesAgree(CheckedImage(dataSet, syntax), fileSize); });
    }
  }
}

// What the sample files lack, and mutation alone does not arrive at.
std::vector<std::string> MakeSeeds()
{
  using namespace Testing;
  // Cut after 10 bytes below, so that one image spans two fragments.
  const std::string jpeg = JpegFrame();
  const std::string icon = Instance().SetFragments({RleFrame()}).GetDataSet();
  return {
      Instance().SetPalette(Words({4, 0, 8}), RED_TABLE, "abcd"),
      Instance().SetPalette(Words({5, 0, 16}), RED_SEGMENTS,
                            Words({0, 1, 0x1000, 1, 2, 0x3000, 2, 1, 6, 0})),
      Instance(JPEG_LOSSLESS).SetFragments({jpeg.substr(0, 10), jpeg.substr(10)}),
      Instance(JPEG_2000)
          .Set(NUMBER_OF_FRAMES, "IS", "2")
          .SetFragments({Jpeg2000Frame(), Jpeg2000Frame()}),
      Instance(RLE).SetPixels(Item("") + Item(RleFrame())).Set(ICON, "SQ", Item(icon)),
      Instance(IMPLICIT).Set(ICON, "SQ", Item(Instance(IMPLICIT).GetDataSet())),
  };
}
}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Now and then starts afresh from a seed.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned random)
{
  static const std::vector<std::string> seeds = MakeSeeds();
  // With six seeds, the remainders 0 to 5 pick one, and the other 994 mutate the input.
  const size_t choice = random % 1000;
  // copy stops at maxSize and returns the count written, which is the new size.
  return choice < seeds.size() ? seeds[choice].copy(reinterpret_cast<char*>(data), maxSize)
                               : LLVMFuzzerMutate(data, size, maxSize);
}

// The input is a whole file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  AllowRejection(
      [&]
      {
        const CheckedInstance instance({reinterpret_cast<const char*>(data), size},
                                       [](std::string_view) { return false; });
        RequireSizesAgree(instance.image, size);
        CheckNested(instance.file.GetDataSet(), instance.file.GetSyntax(), 0, size);
      });
  return 0;
}
