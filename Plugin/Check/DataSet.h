#pragma once

#include "Plugin/Check/Syntax.h"
#include "Sources/DicomFormat/ByteCursor.h"
#include "Sources/DicomFormat/DicomTag.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace TessarkPlugins
{
// A value representation, with what it takes to carry a value into another encoding. Unlike the
// framework's lookup, LookupVr() does not log an unknown name: it is tried on bytes that may be
// none.
struct Vr
{
  std::string_view name;  // Zero-terminated
  bool hasLongLength;
  bool isText;
  unsigned wordSize;  // The bytes that a change of byte order reverses together
};

// Null for an unknown name.
const Vr* LookupVr(std::string_view name);

class DataSet;

// A data element, as a view of the file's bytes.
struct Element
{
  enum class Kind
  {
    Bytes,  // Also a sequence of defined length that no VR gives away
    Items,
    Fragments
  };

  Tessark::DicomTag tag = {0, 0};
  const Vr* vr = nullptr;  // Null where the file gives none
  ByteOrder order = ByteOrder::LittleEndian;
  Kind kind = Kind::Bytes;
  std::string_view value;  // With the delimiter that ends an undefined length
  std::vector<DataSet> items;
  std::vector<std::string_view> fragments;  // Without the offset table

  bool HasVr(std::string_view name) const { return vr != nullptr && vr->name == name; }
  Tessark::ByteCursor GetCursor() const { return Tessark::ByteCursor(value, order); }
};

// The elements of a file or of an item. Errors are those of Require.h.
class DataSet
{
public:
  DataSet() = default;
  explicit DataSet(std::vector<Element> elements);

  // In the order of their tags. A tag is there twice only if the file gives it two values.
  const std::vector<Element>& GetElements() const { return elements_; }

  // Null if absent. Rejects a tag that has two values, since readers differ on which one counts.
  const Element* Lookup(Tessark::DicomTag tag) const;

  // Without its padding; empty if absent.
  std::string_view GetText(Tessark::DicomTag tag) const;

  // No value if absent or empty. Rejects anything but one 16-bit number.
  std::optional<uint16_t> LookupUint16(Tessark::DicomTag tag) const;

  // No value if absent or empty. Takes any VR of integers, and `implied` where the file gives no VR
  // or UN, as readers that know the tag do. Rejects anything but one integer of 0 or more.
  std::optional<uint64_t> LookupUnsigned(Tessark::DicomTag tag, const Vr& implied) const;

private:
  std::vector<Element> elements_;
};
}  // namespace TessarkPlugins
