/*
 * Keeps the elements of a dataset sorted by tag, so that a lookup is a binary search, and reads
 * text and whole numbers out of their raw bytes. The constructor sorts the elements and drops
 * exact repetitions. Whatever then still shares a tag differs in VR or value, and is refused only
 * once that tag is looked up. The typed readers go through Lookup(), so they refuse such a tag
 * too. How a number is read depends on the VR, either the element's own or one the caller implies.
 */
#include "Plugin/Check/DataSet.h"

#include "Plugin/Check/Require.h"
#include "Sources/SerializationToolbox.h"

#include <algorithm>
#include <iterator>

namespace TessarkPlugins
{
namespace
{
constexpr Vr Text(std::string_view name, bool hasLongLength = false)
{
  // Characters are single bytes, so a word size of 1 leaves them in place when the byte order
  // changes.
  return {name, hasLongLength, true, 1};
}

constexpr Vr Binary(std::string_view name, unsigned wordSize, bool hasLongLength = false)
{
  return {name, hasLongLength, false, wordSize};
}

constexpr bool LONG = true;

// clang-format off
constexpr Vr VRS[] = {
  Text("AE"), Text("AS"), Text("CS"), Text("DA"), Text("DS"), Text("DT"), Text("IS"), Text("LO"),
  Text("LT"), Text("PN"), Text("SH"), Text("ST"), Text("TM"), Text("UI"),
  Text("UC", LONG), Text("UR", LONG), Text("UT", LONG),
  Binary("AT", 2), Binary("SS", 2), Binary("US", 2),
  Binary("FL", 4), Binary("SL", 4), Binary("UL", 4), Binary("FD", 8),
  Binary("OB", 1, LONG), Binary("SQ", 1, LONG), Binary("UN", 1, LONG),
  Binary("OW", 2, LONG), Binary("OF", 4, LONG), Binary("OL", 4, LONG),
  Binary("OD", 8, LONG), Binary("OV", 8, LONG), Binary("SV", 8, LONG), Binary("UV", 8, LONG),
};
// clang-format on

std::string_view StripPadding(std::string_view text)
{
  // The explicit length keeps the zero byte, at which the literal would otherwise end.
  constexpr std::string_view PADDING(" \0", 2);
  // Where there is nothing but padding, both searches give npos: min() turns the first into the
  // size, and npos + 1 wraps to 0 in the second, so the result is empty.
  text.remove_prefix(std::min(text.find_first_not_of(PADDING), text.size()));
  return text.substr(0, text.find_last_not_of(PADDING) + 1);
}

struct BinaryInteger
{
  std::string_view vr;
  unsigned size;
  bool isSigned;
};

constexpr BinaryInteger BINARY_INTEGERS[] = {
    {"US", 2, false}, {"SS", 2, true},  {"UL", 4, false},
    {"SL", 4, true},  {"UV", 8, false}, {"SV", 8, true},
};

uint64_t ReadWord(Tessark::ByteCursor& cursor, unsigned size, ByteOrder order)
{
  if (size == 2)
  {
    return cursor.ReadUint16();
  }
  if (size == 4)
  {
    return cursor.ReadUint32();
  }
  // The cursor orders the bytes within each half, but the order of the halves is settled here: a
  // 64-bit 1 reads as 1, 0 in little endian and as 0, 1 in big endian.
  const uint64_t first = cursor.ReadUint32();
  const uint64_t second = cursor.ReadUint32();
  return order == ByteOrder::LittleEndian ? first | second << 32 : first << 32 | second;
}

// None where the value is not one integer of 0 or more under the VR.
std::optional<uint64_t> ReadUnsigned(const Element& element, const Vr& vr)
{
  uint64_t number = 0;
  if (vr.name == "IS")
  {
    return Tessark::SerializationToolbox::ParseUnsignedInteger64(number,
                                                                 StripPadding(element.value))
               ? std::optional<uint64_t>(number)
               : std::nullopt;
  }
  for (const BinaryInteger& integer : BINARY_INTEGERS)
  {
    // The size must match exactly, so a US of 4 bytes, which holds two numbers, falls through to
    // no value.
    if (integer.vr == vr.name && element.value.size() == integer.size)
    {
      Tessark::ByteCursor cursor = element.GetCursor();
      number = ReadWord(cursor, integer.size, element.order);
      // Shifts the sign bit down to bit 0: an SS of 0xffff gives 1 and is refused, while 0x7fff
      // gives 0 and passes.
      const bool isNegative = integer.isSigned && number >> (8 * integer.size - 1) != 0;
      return isNegative ? std::nullopt : std::optional<uint64_t>(number);
    }
  }
  return std::nullopt;
}

bool HasLowerTag(const Element& a, const Element& b)
{
  return a.tag < b.tag;
}

// The VRs are compared as pointers, which works for those from LookupVr(), since it gives one
// address for each name. The values are compared byte by byte.
bool IsRepetition(const Element& a, const Element& b)
{
  return a.tag == b.tag && a.vr == b.vr && a.value == b.value;
}
}  // namespace

const Vr* LookupVr(std::string_view name)
{
  for (const Vr& vr : VRS)
  {
    if (vr.name == name)
    {
      return &vr;
    }
  }
  return nullptr;
}

DataSet::DataSet(std::vector<Element> elements) : elements_(std::move(elements))
{
  if (!std::is_sorted(elements_.begin(), elements_.end(), HasLowerTag))
  {
    std::sort(elements_.begin(), elements_.end(), HasLowerTag);
  }
  // Needs the sorting above, since unique() compares neighbours only. Of the values A, B, A under
  // one tag, all three may stay, but Lookup() refuses the tag either way.
  elements_.erase(std::unique(elements_.begin(), elements_.end(), IsRepetition), elements_.end());
}

const Element* DataSet::Lookup(Tessark::DicomTag tag) const
{
  Element wanted;
  wanted.tag = tag;
  const auto [first, last] =
      std::equal_range(elements_.begin(), elements_.end(), wanted, HasLowerTag);
  if (std::distance(first, last) > 1)
  {
    Reject("Element " + tag.Format() + " occurs twice, with different values");
  }
  return first == last ? nullptr : &*first;
}

std::string_view DataSet::GetText(Tessark::DicomTag tag) const
{
  const Element* element = Lookup(tag);
  return element == nullptr ? "" : StripPadding(element->value);
}

std::optional<uint16_t> DataSet::LookupUint16(Tessark::DicomTag tag) const
{
  const Element* element = Lookup(tag);
  if (element == nullptr || element->value.empty())
  {
    return std::nullopt;
  }
  // The size alone would let short text through: the characters "12" would read as 0x3231 in
  // little endian. An element without a VR is judged by its size only.
  if (element->value.size() != sizeof(uint16_t) || (element->vr != nullptr && element->vr->isText))
  {
    Reject("Element " + tag.Format() + " is not one 16-bit number");
  }
  return element->GetCursor().ReadUint16();
}

std::optional<uint64_t> DataSet::LookupUnsigned(Tessark::DicomTag tag, const Vr& implied) const
{
  const Element* element = Lookup(tag);
  if (element == nullptr || element->value.empty())
  {
    return std::nullopt;
  }
  const Vr& vr = element->vr == nullptr || element->HasVr("UN") ? implied : *element->vr;
  // Text made of padding alone counts as empty, rather than being rejected as a malformed number.
  if (vr.isText && StripPadding(element->value).empty())
  {
    return std::nullopt;
  }
  const std::optional<uint64_t> number = ReadUnsigned(*element, vr);
  if (!number)
  {
    Reject("Element " + tag.Format() + " is not one integer of 0 or more");
  }
  return number;
}
}  // namespace TessarkPlugins
