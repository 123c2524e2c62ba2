#include "Plugin/Transcoding/Attributes.h"

#include "Plugin/Check/CheckedImage.h"
#include "Plugin/Check/Expansion.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Check/Structure.h"
#include "Plugin/Transcoding/FileWriter.h"
#include "Plugin/Transcoding/GdcmElements.h"
#include "Plugin/Transcoding/PixelData.h"

#include <gdcmDicts.h>
#include <gdcmGlobal.h>
#include <gdcmSequenceOfItems.h>

#include <optional>

namespace TessarkPlugins
{
namespace
{
using Tessark::DicomTag;

constexpr DicomTag EXTENDED_OFFSET_TABLE(0x7fe0, 0x0001);
constexpr DicomTag PIXEL_DATA_TOTAL_LENGTH(0x7fe0, 0x0003);

bool DescribesOldLayout(DicomTag tag)
{
  return tag.GetElement() == 0 || (tag >= EXTENDED_OFFSET_TABLE && tag <= PIXEL_DATA_TOTAL_LENGTH);
}

// It may be a choice, such as "US or SS". INVALID for a private or unknown tag.
gdcm::VR LookupDictionaryVr(DicomTag tag)
{
  if (tag.IsPrivate())
  {
    return tag.IsPrivateCreator() ? gdcm::VR::LO : gdcm::VR::INVALID;
  }
  return gdcm::Global::GetInstance().GetDicts().GetPublicDict().GetDictEntry(ToGdcm(tag)).GetVR();
}

// Where an element lies, which is passed by value on the way down.
struct Place
{
  unsigned depth = 0;
  const DataSet* described = nullptr;  // The nearest with a Pixel Representation, up the nesting
  bool isSignedAgainstAttributes = false;  // Rewritten pixel data of `described` says signed

  // An item with its own Pixel Representation, if not empty, has its own sign, which readers of
  // the new file take for the items below it. Where the item's pixel data is rewritten with signed
  // samples against it, the new file says signed. `dataSet` must outlive the place.
  void Enter(const DataSet& dataSet, bool isRewrittenAsSigned)
  {
    const Element* sign = dataSet.Lookup(Tessark::DICOM_TAG_PIXEL_REPRESENTATION);
    if (sign != nullptr && !sign->value.empty())
    {
      described = &dataSet;
      isSignedAgainstAttributes = false;
    }
    isSignedAgainstAttributes |= isRewrittenAsSigned && !IsSigned();
  }

  // Read only for a value whose VR follows the sign, since nothing else depends on it.
  bool IsSigned() const
  {
    return isSignedAgainstAttributes ||
           (described != nullptr &&
            described->LookupUnsigned(Tessark::DICOM_TAG_PIXEL_REPRESENTATION, *LookupVr("US")) ==
                1);
  }
};

// The VR that a reader assumes where a file gives none. Without a place, where only the size of
// its words counts, "US or SS" is taken for US.
const Vr& GetImpliedVr(DicomTag tag, const Place* place)
{
  const gdcm::VR listed = LookupDictionaryVr(tag);
  if (listed == gdcm::VR::US_SS)
  {
    return *LookupVr(place != nullptr && place->IsSigned() ? "SS" : "US");
  }
  const Vr* vr = LookupVr(listed.IsDual() ? "OW" : gdcm::VR::GetVRString(listed));
  return vr == nullptr ? *LookupVr("UN") : *vr;
}

bool HasNegativeWord(const Element& element)
{
  for (Tessark::ByteCursor cursor = element.GetCursor(); !cursor.IsAtEnd();)
  {
    if (cursor.ReadUint16() > INT16_MAX)
    {
      return true;
    }
  }
  return false;
}

// Whether a reader that assumes `implied` finds the value that the element has under its own VR.
bool ReadsTheSame(const Element& element, const Vr& implied)
{
  if (element.vr == nullptr || element.vr == &implied || element.value.empty() ||
      element.HasVr("UN") || implied.name == "UN" || (element.vr->isText && implied.isText))
  {
    return true;
  }
  const gdcm::VR listed = LookupDictionaryVr(element.tag);
  return listed.Compatible(ToGdcm(*element.vr)) &&
         (listed != gdcm::VR::US_SS || !HasNegativeWord(element));
}

// Whether a change of byte order reverses the bytes of the value as readers that know the element
// by its tag do, such as readers of a palette.
bool SwapsLikeItsKind(const Element& element, const Vr& implied)
{
  return element.vr == nullptr || element.kind != Element::Kind::Bytes || element.value.empty() ||
         element.HasVr("UN") || implied.name == "UN" || element.vr->wordSize == implied.wordSize ||
         LookupDictionaryVr(element.tag).Compatible(ToGdcm(*element.vr));
}

// The same element, taken for one of another VR.
Element WithVr(const Element& element, std::string_view vr)
{
  Element copy = element;
  copy.vr = LookupVr(vr);
  return copy;
}

class AttributeCopier
{
public:
  AttributeCopier(const Syntax& source, Encoding target) : source_(source), target_(target) {}

  // `isSigned` tells whether the samples are signed, where the pixel data is rewritten.
  void Copy(gdcm::DataSet& copy, const DataSet& dataSet, Place place, bool isSigned)
  {
    const Element* pixelData = dataSet.Lookup(Tessark::DICOM_TAG_PIXEL_DATA);
    std::optional<CheckedImage> icon;
    if (place.depth > 0 && pixelData != nullptr && IsEncapsulated(*pixelData, source_))
    {
      icon.emplace(dataSet, source_);
      iconsSize_ += icon->GetDescription().GetFrameSize() * icon->GetDescription().framesCount;
      Require(iconsSize_ <= GetExpansionLimit(0), "The icons expand beyond reason");
      isSigned = icon->GetDescription().isSigned;
    }
    place.Enter(dataSet, isSigned);

    for (const Element& element : dataSet.GetElements())
    {
      const bool isRewritten = &element == pixelData && (place.depth == 0 || icon);
      if (&element == pixelData && !isRewritten && HasWordsInOb(element, dataSet))
      {
        copy.Insert(CopyElement(WithVr(element, "OW"), place));
      }
      else if (!isRewritten && !DescribesOldLayout(element.tag))
      {
        // Lookup() rejects a tag with two values, of which GDCM would keep one.
        copy.Insert(CopyElement(*dataSet.Lookup(element.tag), place));
      }
    }

    if (icon)
    {
      WritePixelData(copy, *icon, dataSet, GetNativeSyntax(target_));
    }
  }

private:
  // Readers take samples of 16 bits in OB as words of the file's byte order, as in OW, so an
  // uncompressed icon keeps its samples in a new byte order only as OW. Of wider samples, readers
  // differ on the order of the words.
  bool HasWordsInOb(const Element& pixelData, const DataSet& dataSet) const
  {
    if (!pixelData.HasVr("OB") || pixelData.order == target_.order)
    {
      return false;
    }
    const uint64_t bitsAllocated =
        dataSet.LookupUnsigned(Tessark::DICOM_TAG_BITS_ALLOCATED, *LookupVr("US")).value_or(8);
    Require(bitsAllocated <= 16,
            "Readers differ on the order of the words of an icon's samples in a new byte order");
    return bitsAllocated > 8;
  }

  gdcm::DataElement CopyElement(const Element& element, const Place& place)
  {
    // The values that follow the sign of the samples, such as the padding value, get it too when
    // the samples are signed against Pixel Representation. Their bits stay.
    if (place.isSignedAgainstAttributes && element.HasVr("US") &&
        LookupDictionaryVr(element.tag) == gdcm::VR::US_SS)
    {
      return CopyElement(WithVr(element, "SS"), place);
    }

    // The bytes of UN are little-endian in any file, which few readers of a big-endian one know.
    const bool needsVr =
        element.vr == nullptr || (element.HasVr("UN") && target_.order == ByteOrder::BigEndian);
    // Which of US or SS a reader assumes matters only where the new file gives no VR, so only there
    // must the Pixel Representation that decides it be sound.
    const Vr& implied =
        GetImpliedVr(element.tag, needsVr || !target_.hasExplicitVr ? &place : nullptr);
    if (element.tag.GetGroup() < 0x0008 && element.tag.GetGroup() != 0x0004)
    {
      Reject("Element " + element.tag.Format() + " has no place in a dataset");
    }
    if (!target_.hasExplicitVr && !ReadsTheSame(element, implied))
    {
      Reject("Element " + element.tag.Format() + " would be misread without its VR");
    }
    if (element.order != target_.order && !SwapsLikeItsKind(element, implied))
    {
      Reject("Element " + element.tag.Format() +
             " would change in the new byte order, as its VR does not have the words of its kind");
    }

    if (element.kind == Element::Kind::Items)
    {
      return CopySequence(element.tag, element.items, place);
    }

    if (needsVr && implied.name == "SQ")
    {
      return CopySequence(element.tag, ReadHiddenItems(element, place.depth, hiddenBudget_), place);
    }
    return CopyValue(element, needsVr ? implied : *element.vr);
  }

  // An undefined length keeps a private sequence recognizable where there is no VR.
  gdcm::DataElement CopySequence(DicomTag tag, const std::vector<DataSet>& items, Place place)
  {
    place.depth++;
    const gdcm::SmartPointer<gdcm::SequenceOfItems> sequence = new gdcm::SequenceOfItems;
    sequence->Items.reserve(items.size());
    for (const DataSet& item : items)
    {
      Copy(sequence->AddNewUndefinedLengthItem().GetNestedDataSet(), item, place, false);
    }
    gdcm::DataElement copy(ToGdcm(tag), 0, gdcm::VR::SQ);
    copy.SetValue(*sequence);
    return copy;
  }

  gdcm::DataElement CopyValue(const Element& element, const Vr& vr) const
  {
    if (element.value.size() % vr.wordSize != 0 &&
        (vr.wordSize == 2 || element.order != target_.order))
    {
      Reject("The length of element " + element.tag.Format() + " does not suit its VR");
    }

    const Vr& written = ChooseVr(element.tag, vr, element.value.size() + element.value.size() % 2);

    // Padded before it is put in the processor's byte order, since GDCM swaps the padded words as
    // it writes. A value that becomes UN keeps the padding of its own VR. The file's writer takes
    // the bytes from the source, so that a large value is not held twice.
    const char padding = GetPadding(written.name == "UN" ? vr : written);
    const unsigned wordSize = element.order == ByteOrder::BigEndian ? vr.wordSize : 1;
    const gdcm::SmartPointer<SourceValue> value = new SourceValue(element.value, padding, wordSize);
    gdcm::DataElement copy(ToGdcm(element.tag), 0, ToGdcm(written));
    copy.SetValue(*value);
    return copy;
  }

  // A value too long for the 16-bit length of its VR becomes UN. In an explicit target GDCM writes
  // a private creator as LO instead, and an assertion stops it where the value is too long for LO.
  const Vr& ChooseVr(DicomTag tag, const Vr& vr, size_t paddedSize) const
  {
    const bool isCreator = tag.IsPrivateCreator() && target_.hasExplicitVr;
    const Vr& written = isCreator && vr.name == "UN" ? *LookupVr("LO") : vr;
    if (written.hasLongLength || paddedSize <= UINT16_MAX)
    {
      return written;
    }
    if (isCreator)
    {
      Reject("Element " + tag.Format() + " is a private creator too long for the VR LO");
    }
    return *LookupVr("UN");
  }

  const Syntax& source_;
  const Encoding target_;
  ElementsBudget hiddenBudget_;  // For the sequences that the check could not see into
  uint64_t iconsSize_ = 0;
};
}  // namespace

void CopyAttributes(gdcm::DataSet& copy, const DicomFile& file, bool isSigned, Encoding target)
{
  AttributeCopier(file.GetSyntax(), target).Copy(copy, file.GetDataSet(), Place(), isSigned);
}
}  // namespace TessarkPlugins
