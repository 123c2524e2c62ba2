// DICOM PS3.3, sections C.7.6.3.1.5 and C.7.9.2.

#include "Plugin/Check/Palette.h"

#include "Plugin/Check/Require.h"

#include <algorithm>
#include <cmath>

namespace TessarkPlugins
{
namespace
{
using Tessark::ByteCursor;
using Entries = std::vector<uint16_t>;

// In group 0028, for red. Green and blue follow.
constexpr uint16_t DESCRIPTOR = 0x1101;
// Both tags are those of red, and LookupChannel reaches the other two by adding the channel's
// number.
constexpr uint16_t DATA = 0x1201;
constexpr uint16_t SEGMENTED_DATA = 0x1221;

struct Descriptor
{
  // From 1 to 65536. A count of 65536 does not fit the descriptor's 16 bits and is written there
  // as 0.
  size_t entriesCount;
  // The sample that gets the first entry. An int holds both readings of the stored word: 0xfff0 is
  // -16 for signed samples and 65520 for unsigned ones.
  int firstMapped;
  unsigned bitsPerEntry;
};

const Element* LookupChannel(const DataSet& dataSet, uint16_t red, unsigned channel)
{
  return dataSet.Lookup(Tessark::DicomTag(0x0028, red + channel));
}

Descriptor ReadDescriptor(const DataSet& dataSet, unsigned channel, bool isSigned)
{
  const Element* element = LookupChannel(dataSet, DESCRIPTOR, channel);
  Require(element != nullptr && element->value.size() == 6, "The palette lacks a descriptor");
  ByteCursor cursor = element->GetCursor();
  const uint16_t count = cursor.ReadUint16();
  const uint16_t first = cursor.ReadUint16();
  const uint16_t bits = cursor.ReadUint16();
  Require(bits == 8 || bits == 16, "The palette's entries have neither 8 nor 16 bits");
  return {count == 0 ? 65536u : count, isSigned ? static_cast<int16_t>(first) : first, bits};
}

Entries ReadPlainTable(const Element& data, const Descriptor& descriptor)
{
  // Entries of 8 bits come two to a word, or from some writers one to a word.
  const size_t count = descriptor.entriesCount;
  // With 255 entries of 8 bits, a packed table has 256 bytes, the last one padding, and an
  // unpacked table has 510. A single entry takes 2 bytes either way and counts as packed.
  const bool isPacked = descriptor.bitsPerEntry == 8 && data.value.size() == count + count % 2;
  Require(isPacked || data.value.size() == 2 * count,
          "A palette table does not have the size that its descriptor gives");

  Entries entries;
  for (ByteCursor cursor = data.GetCursor(); !cursor.IsAtEnd();)
  {
    const uint16_t word = cursor.ReadUint16();
    // The low byte of a word is the earlier entry. An unpacked word is kept whole even for 8-bit
    // entries, so that ReadPalette can notice a value above 0xff.
    entries.push_back(isPacked ? word & 0xff : word);
    if (isPacked)
    {
      entries.push_back(word >> 8);
    }
  }
  // Drops the padding that an odd count leaves in a packed table: 128 words give 256 entries where
  // 255 are wanted.
  entries.resize(count);
  return entries;
}

// `table` is where the offsets of indirect segments count from; null within an indirect segment.
void ExpandSegment(Entries& entries, ByteCursor& cursor, const ByteCursor* table, size_t limit)
{
  enum
  {
    DISCRETE,
    LINEAR,
    INDIRECT
  };

  const uint16_t type = cursor.ReadUint16();
  const uint16_t length = cursor.ReadUint16();
  // No segment lets the entries outgrow the limit, so the subtraction cannot wrap. Within an
  // indirect segment a length of 0 is refused: each copied segment must add an entry, which bounds
  // the work by the limit.
  Require(length <= limit - entries.size() && (length > 0 || table != nullptr),
          "A segmented palette table does not have the size that its descriptor gives");

  if (type == DISCRETE)
  {
    std::generate_n(std::back_inserter(entries), length, [&] { return cursor.ReadUint16(); });
  }
  else if (type == LINEAR && !entries.empty())
  {
    // The line starts from the last entry so far, which is not repeated, and ends exactly on the
    // value read. From 100 to 200 in 4 steps it adds 125, 150, 175 and 200. Doubles allow a
    // falling line, and products too large for an int.
    const double start = entries.back();
    const double rise = cursor.ReadUint16() - start;
    for (unsigned i = 1; i <= length; i++)
    {
      entries.push_back(std::lrint(start + rise * i / length));
    }
  }
  else
  {
    // Copied segments get a null table, so an indirect segment cannot refer to another one and the
    // recursion ends after one level.
    Require(type == INDIRECT && table != nullptr, "A palette segment is out of place");
    ByteCursor copied = *table;
    // The offset comes as two words, the lower first: 0x0010 and 0x0001 skip 0x10010 bytes. The
    // two reads must stay separate statements to keep that order.
    copied.Skip(cursor.ReadUint16());
    copied.Skip(size_t{cursor.ReadUint16()} << 16);
    // Here the length counts segments, not entries.
    for (unsigned i = 0; i < length; i++)
    {
      ExpandSegment(entries, copied, nullptr, limit);
    }
  }
}

Entries ReadTable(const DataSet& dataSet, unsigned channel, const Descriptor& descriptor)
{
  // A plain table wins where the dataset has both kinds.
  if (const Element* data = LookupChannel(dataSet, DATA, channel))
  {
    return ReadPlainTable(*data, descriptor);
  }

  const Element* segments = LookupChannel(dataSet, SEGMENTED_DATA, channel);
  Require(segments != nullptr && descriptor.bitsPerEntry == 16, "The palette lacks a table");
  const ByteCursor table = segments->GetCursor();
  Entries entries;
  // Ends as soon as the table is full, so whatever follows the last needed segment is ignored.
  for (ByteCursor cursor = table; entries.size() < descriptor.entriesCount;)
  {
    ExpandSegment(entries, cursor, &table, descriptor.entriesCount);
  }
  return entries;
}
}  // namespace

Palette ReadPalette(const DataSet& dataSet, const PixelDescription& pixels)
{
  // The caller must have made sure of 8 or 16 bits allocated, which give 256 or 65536 patterns.
  const int patternsCount = 1 << pixels.bitsAllocated;
  const unsigned bitsPerEntry = ReadDescriptor(dataSet, 0, pixels.isSigned).bitsPerEntry;
  Palette palette;
  palette.colours.resize(patternsCount);
  palette.bitsPerChannel = std::min(bitsPerEntry, pixels.bitsAllocated);

  // Taken over all three channels and before any shift, since a single channel may rightly be dark
  // throughout.
  uint16_t brightest = 0;
  for (unsigned channel = 0; channel < 3; channel++)
  {
    const Descriptor descriptor = ReadDescriptor(dataSet, channel, pixels.isSigned);
    Require(descriptor.bitsPerEntry == bitsPerEntry, "The palette's tables differ in depth");
    const Entries entries = ReadTable(dataSet, channel, descriptor);
    brightest = std::max(brightest, *std::max_element(entries.begin(), entries.end()));

    for (int pattern = 0; pattern < patternsCount; pattern++)
    {
      const bool isNegative = pixels.isSigned && pattern >= patternsCount / 2;
      const int sample = isNegative ? pattern - patternsCount : pattern;
      // Samples outside the mapped range take the nearest end of the table. For signed 8-bit
      // samples the pattern 240 is -16. If the first mapped sample is -20, it takes entry 4, while
      // -30 takes entry 0.
      const int index = std::clamp<int>(sample - descriptor.firstMapped, 0, entries.size() - 1);
      // The shift is 8 only for 16-bit entries with 8-bit samples, where 0xab12 becomes 0xab.
      // Otherwise it is 0.
      palette.colours[pattern][channel] = entries[index] >> (bitsPerEntry - palette.bitsPerChannel);
    }
  }

  // Where 8-bit colours are declared as 16-bit ones, their high bytes would give a black picture.
  Require(bitsPerEntry == 8 ? brightest <= 0xff : palette.bitsPerChannel == 16 || brightest > 0xff,
          "The palette's entries do not have the depth that its descriptor gives");
  return palette;
}
}  // namespace TessarkPlugins
