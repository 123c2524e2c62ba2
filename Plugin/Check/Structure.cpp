#include "Plugin/Check/Structure.h"

#include "Plugin/Check/Require.h"
#include "Sources/DicomFormat/ElementEncoding.h"

#include <algorithm>

namespace TessarkPlugins
{
namespace
{
using Tessark::ByteCursor;
using Tessark::DicomTag;
using namespace Tessark::ElementEncoding;

constexpr DicomTag BYTE_SWAPPED_ITEM(0xfeff, 0x00e0);

// Far beyond any real file, and small enough for the stack of a host's thread.
constexpr unsigned MAX_DEPTH = 64;

struct Context
{
  Encoding encoding;
  ElementsBudget& budget;
  unsigned depth = 0;
  bool mendsHeaders = false;  // See ReadVrAndLength()
};

DicomTag PeekTag(ByteCursor cursor)
{
  return ReadTag(cursor);
}

// The VR of the element that starts these bytes; null if it shows none.
const Vr* PeekVr(std::string_view element)
{
  return element.size() < SHORT_HEADER_SIZE ? nullptr : LookupVr(element.substr(TAG_SIZE, VR_SIZE));
}

// Reads the header of an item or a delimiter if it comes next. A delimiter's length means nothing.
std::optional<uint32_t> ReadHeaderIf(DicomTag tag, ByteCursor& cursor)
{
  if (cursor.IsAtEnd() || PeekTag(cursor) != tag)
  {
    return std::nullopt;
  }
  cursor.Skip(TAG_SIZE);
  return cursor.ReadUint32();
}

std::vector<std::string_view> ReadFragments(ByteCursor& cursor)
{
  std::vector<std::string_view> fragments;
  while (const std::optional<uint32_t> length = ReadHeaderIf(ITEM, cursor))
  {
    Require(*length <= cursor.GetRemainingSize(), "A fragment of the pixel data is cut short");
    fragments.push_back(cursor.ReadBytes(*length));
  }
  Require(cursor.IsAtEnd() || ReadHeaderIf(SEQUENCE_DELIMITATION, cursor),
          "The pixel data holds something else than fragments");
  Require(!fragments.empty(), "The pixel data lacks its offset table");
  fragments.erase(fragments.begin());
  return fragments;
}

Element ReadElement(ByteCursor& cursor, const Context& context);

// Stops before a delimiter.
DataSet ReadNestedElements(ByteCursor& cursor, const Context& context)
{
  std::vector<Element> elements;
  while (!cursor.IsAtEnd() && PeekTag(cursor).GetGroup() != ITEM_GROUP)
  {
    elements.push_back(ReadElement(cursor, context));
  }
  return DataSet(std::move(elements));
}

DataSet ReadItem(ByteCursor& cursor, uint32_t length, const Context& context)
{
  if (length == UNDEFINED_LENGTH)
  {
    DataSet item = ReadNestedElements(cursor, context);
    Require(ReadHeaderIf(ITEM_DELIMITATION, cursor) || PeekTag(cursor) == SEQUENCE_DELIMITATION,
            "An item lacks its delimiter");
    return item;
  }

  Require(length <= cursor.GetRemainingSize(), "An item runs past the end of what holds it");
  ByteCursor content = cursor.ReadBlock(length);
  DataSet item = ReadNestedElements(content, context);
  ReadHeaderIf(ITEM_DELIMITATION, content);
  Require(content.IsAtEnd(), "An item holds something else than elements");
  return item;
}

// Reads the items that start `bytes`, and leaves in it what follows them.
std::vector<DataSet> ReadItems(std::string_view& bytes, bool needsDelimiter, Context context)
{
  Require(++context.depth <= MAX_DEPTH, "Sequences are nested too deeply");

  // Some private sequences of Philips scanners are big-endian within a little-endian file.
  if (!bytes.empty() && PeekTag(ByteCursor(bytes)) == BYTE_SWAPPED_ITEM)
  {
    context.encoding.order = ByteOrder::BigEndian;
  }

  ByteCursor cursor(bytes, context.encoding.order);
  std::vector<DataSet> items;
  while (const std::optional<uint32_t> length = ReadHeaderIf(ITEM, cursor))
  {
    context.budget.Spend();
    items.push_back(ReadItem(cursor, *length, context));
  }
  const bool hasDelimiter = ReadHeaderIf(SEQUENCE_DELIMITATION, cursor).has_value();
  Require(needsDelimiter ? hasDelimiter : cursor.IsAtEnd(),
          "A sequence is cut short, or holds something else than items");
  bytes = cursor.GetRemainingBytes();
  return items;
}

// The items of a sequence whose VR is UN ought to be implicit VR little endian, but some writers
// leave them explicit.
Encoding GetItemsEncoding(const Element& sequence, std::string_view items)
{
  if (sequence.HasVr("SQ"))
  {
    return {true, sequence.order};
  }
  const std::string_view firstElement = items.substr(std::min(SHORT_HEADER_SIZE, items.size()));
  return {sequence.HasVr("UN") && PeekVr(firstElement) != nullptr, ByteOrder::LittleEndian};
}

void ReadDelimitedValue(Element& element, ByteCursor& cursor, Context context)
{
  const std::string_view start = cursor.GetRemainingBytes();
  if (element.tag == Tessark::DICOM_TAG_PIXEL_DATA)
  {
    element.kind = Element::Kind::Fragments;
    element.fragments = ReadFragments(cursor);
  }
  else
  {
    Require(element.vr == nullptr || element.HasVr("SQ") || element.HasVr("UN"),
            "An element that is no sequence has an undefined length");
    std::string_view rest = start;
    context.encoding = GetItemsEncoding(element, start);
    element.kind = Element::Kind::Items;
    element.items = ReadItems(rest, true, context);
    cursor.Skip(start.size() - rest.size());
  }
  element.value = start.substr(0, start.size() - cursor.GetRemainingSize());
}

// Sets the element's VR and returns its length. The mends are for headers that old GE and Siemens
// scanners write.
uint32_t ReadVrAndLength(Element& element, ByteCursor& cursor, const Context& context)
{
  ByteCursor afterImplicit = cursor;
  const uint32_t implicitLength = afterImplicit.ReadUint32();

  if (context.encoding.hasExplicitVr)
  {
    const std::string_view name = cursor.ReadBytes(VR_SIZE);
    const uint16_t length = cursor.ReadUint16();
    element.vr = LookupVr(name);
    if (element.vr != nullptr)
    {
      const bool isTooLong =
          context.mendsHeaders && name == "UL" && length == 6 && element.tag.GetGroup() == 0x0009;
      return element.vr->hasLongLength ? cursor.ReadUint32() : isTooLong ? 4 : length;
    }

    Require(context.encoding.order == ByteOrder::LittleEndian,
            "A big-endian element has no known VR");

    // A VR that the standard adds later will have a long length.
    const bool isName =
        std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (isName ? length == 0 : context.mendsHeaders)
    {
      element.vr = LookupVr("UN");
      return isName ? cursor.ReadUint32() : length;
    }
  }

  // Some writers slip elements without a VR into an explicit dataset.
  cursor = afterImplicit;
  return context.mendsHeaders && implicitLength == 13 ? 10 : implicitLength;
}

Element ReadElement(ByteCursor& cursor, const Context& context)
{
  context.budget.Spend();
  Element element;
  element.tag = ReadTag(cursor);
  Require(element.tag.GetGroup() != ITEM_GROUP, "An item or a delimiter is outside any sequence");

  const uint32_t length = ReadVrAndLength(element, cursor, context);
  element.order = element.HasVr("UN") ? ByteOrder::LittleEndian : context.encoding.order;

  if (length == UNDEFINED_LENGTH)
  {
    ReadDelimitedValue(element, cursor, context);
    return element;
  }

  if (length > cursor.GetRemainingSize())
  {
    // After a wrong length, what passes for a tag may be four letters of the patient's name.
    const bool isSurelyTag =
        element.tag.GetGroup() <= 0x00ff || element.tag == Tessark::DICOM_TAG_PIXEL_DATA;
    Reject((isSurelyTag ? "Element " + element.tag.Format() : "An element") +
           " runs past the end of what holds it");
  }
  element.value = cursor.ReadBytes(length);
  if (element.HasVr("SQ"))
  {
    std::string_view items = element.value;
    element.kind = Element::Kind::Items;
    element.items = ReadItems(items, false, context);
  }
  return element;
}

DataSet ReadTopElements(std::string_view bytes, Encoding encoding, bool mendsHeaders)
{
  ElementsBudget budget;
  const Context context{encoding, budget, 0, mendsHeaders};
  ByteCursor cursor(bytes, context.encoding.order);
  std::vector<Element> elements;

  // Files repeat a delimiter, end with a few stray bytes, or get padded with zeros.
  while (cursor.GetRemainingSize() >= TAG_SIZE)
  {
    if (!elements.empty() && PeekTag(cursor) == DicomTag(0, 0))
    {
      Require(cursor.GetRemainingBytes().find_first_not_of('\0') == std::string_view::npos,
              "The dataset goes on after its padding");
      break;
    }
    if (!ReadHeaderIf(ITEM_DELIMITATION, cursor))
    {
      elements.push_back(ReadElement(cursor, context));
    }
  }
  return DataSet(std::move(elements));
}
}  // namespace

void ElementsBudget::Spend()
{
  Require(remaining_ > 0, "The file has elements and items beyond reason");
  remaining_--;
}

DataSet ReadMetaInformation(ByteCursor& cursor)
{
  ElementsBudget budget;
  std::vector<Element> elements;
  while (!cursor.IsAtEnd() && PeekTag(cursor).GetGroup() == META_GROUP)
  {
    elements.push_back(ReadElement(cursor, {EXPLICIT_LITTLE_ENDIAN, budget}));
  }
  return DataSet(std::move(elements));
}

Encoding GuessEncoding(std::string_view dataSet)
{
  if (PeekVr(dataSet) == nullptr)
  {
    return IMPLICIT_LITTLE_ENDIAN;
  }
  const bool isLowGroup = ByteCursor(dataSet).ReadUint16() <= 0x00ff;
  return isLowGroup ? EXPLICIT_LITTLE_ENDIAN : EXPLICIT_BIG_ENDIAN;
}

DataSet ReadDataSet(std::string_view bytes, Encoding encoding)
{
  try
  {
    return ReadTopElements(bytes, encoding, false);
  }
  catch (const Tessark::TessarkException& asWritten)
  {
    // The same headers are right in other files, so they are mended only where they lead nowhere.
    try
    {
      return ReadTopElements(bytes, encoding, true);
    }
    catch (const Tessark::TessarkException&)
    {
      throw asWritten;
    }
  }
}

std::vector<DataSet> ReadHiddenItems(const Element& sequence, unsigned depth,
                                     ElementsBudget& budget)
{
  std::string_view items = sequence.value;
  return ReadItems(items, false, {GetItemsEncoding(sequence, items), budget, depth});
}

bool IsEncapsulated(const Element& pixelData, const Syntax& syntax)
{
  return pixelData.kind == Element::Kind::Fragments ||
         (syntax.codec != Codec::Native && pixelData.value.size() >= TAG_SIZE &&
          PeekTag(pixelData.GetCursor()) == ITEM);
}

std::vector<std::string_view> ReadHiddenFragments(const Element& pixelData)
{
  ByteCursor cursor = pixelData.GetCursor();
  return ReadFragments(cursor);
}
}  // namespace TessarkPlugins
