/*
 * Stores, looks up, copies and filters the values of a dataset in one ordered map that owns them.
 * The setters end in SetValueInternal, which replaces the entry of a tag, and the typed lookups
 * start from TestAndGetValue, then leave the conversion to the value. Copying between maps clones
 * the values, so two maps never share one. Whole-map copies build their result aside before they
 * touch the destination.
 */
#include "Sources/DicomFormat/DicomMap.h"

#include "Sources/DicomFormat/DicomArray.h"
#include "Sources/DicomFormat/DicomImageInformation.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <iterator>
#include <utility>

namespace Tessark
{
namespace
{
using Content = std::map<DicomTag, std::unique_ptr<DicomValue>>;

// The copy is complete before it replaces anything, so a map can be copied onto itself.
template <typename Predicate>
Content CloneIf(const Content& source, Predicate isWanted)
{
  Content copy;
  for (const auto& [tag, value] : source)
  {
    // The value is dereferenced without a test, which relies on the rule that no stored pointer is
    // null.
    if (isWanted(tag, *value))
    {
      copy.emplace(tag, value->Clone());
    }
  }
  return copy;
}

// Erasing invalidates the iterator of the erased entry, so the loop goes on from the one that
// erase returns and steps forward by itself only when the entry stays.
template <typename Predicate>
void RemoveIf(Content& content, Predicate isUnwanted)
{
  for (auto entry = content.begin(); entry != content.end();)
  {
    entry = isUnwanted(*entry->second) ? content.erase(entry) : std::next(entry);
  }
}
}  // namespace

void DicomMap::GetTags(std::set<DicomTag>& tags) const
{
  tags.clear();
  for (const auto& [tag, value] : content_)
  {
    tags.insert(tag);
  }
}

// Builds a temporary DicomArray from the map and leaves the formatting to it.
void DicomMap::Print(FILE* stream) const
{
  DicomArray(*this).Print(stream);
}

// Unlike emplace, insert_or_assign overwrites an existing entry. The former value is destroyed
// then, which ends the life of references that GetValue or TestAndGetValue gave out for that tag.
// The pointer passed in must not be null.
void DicomMap::SetValueInternal(uint16_t group, uint16_t element, std::unique_ptr<DicomValue> value)
{
  content_.insert_or_assign(DicomTag(group, element), std::move(value));
}

void DicomMap::SetNullValue(const DicomTag& tag)
{
  SetNullValue(tag.GetGroup(), tag.GetElement());
}

void DicomMap::SetNullValue(uint16_t group, uint16_t element)
{
  SetValueInternal(group, element, std::make_unique<DicomValue>());
}

void DicomMap::SetValue(const DicomTag& tag, const DicomValue& value)
{
  SetValue(tag.GetGroup(), tag.GetElement(), value);
}

void DicomMap::SetValue(uint16_t group, uint16_t element, const DicomValue& value)
{
  // The clone is made before the old entry is destroyed, so the value may be one that this very
  // map holds.
  SetValueInternal(group, element, value.Clone());
}

void DicomMap::SetValue(const DicomTag& tag, std::string text, bool isBinary)
{
  SetValue(tag.GetGroup(), tag.GetElement(), std::move(text), isBinary);
}

// The text is taken by value and moved on, so a caller that moves its own string in avoids a copy
// of a large content.
void DicomMap::SetValue(uint16_t group, uint16_t element, std::string text, bool isBinary)
{
  SetValueInternal(group, element, std::make_unique<DicomValue>(std::move(text), isBinary));
}

void DicomMap::SetSequenceValue(const DicomTag& tag, const Json::Value& sequence)
{
  // The value is constructed before the map is touched: if the sequence is refused, the former
  // entry of the tag stays.
  SetValueInternal(tag.GetGroup(), tag.GetElement(), std::make_unique<DicomValue>(sequence));
}

bool DicomMap::HasTag(const DicomTag& tag) const
{
  return content_.count(tag) != 0;
}

bool DicomMap::HasTag(uint16_t group, uint16_t element) const
{
  return HasTag(DicomTag(group, element));
}

// For tags that must be present. Where absence is normal, TestAndGetValue spares the caller an
// exception.
const DicomValue& DicomMap::GetValue(const DicomTag& tag) const
{
  if (const DicomValue* value = TestAndGetValue(tag))
  {
    return *value;
  }
  throw TessarkException(ErrorCode_InexistentTag);
}

const DicomValue& DicomMap::GetValue(uint16_t group, uint16_t element) const
{
  return GetValue(DicomTag(group, element));
}

// Uses find, because operator[] would insert an entry with a null pointer for an absent tag. The
// map keeps ownership of the value returned, so the caller must not delete it.
const DicomValue* DicomMap::TestAndGetValue(const DicomTag& tag) const
{
  const auto entry = content_.find(tag);
  return entry == content_.end() ? nullptr : entry->second.get();
}

const DicomValue* DicomMap::TestAndGetValue(uint16_t group, uint16_t element) const
{
  return TestAndGetValue(DicomTag(group, element));
}

bool DicomMap::LookupStringValue(std::string& result, const DicomTag& tag, bool allowBinary) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->CopyToString(result, allowBinary);
}

bool DicomMap::LookupStringValues(std::set<std::string>& results, const DicomTag& tag,
                                  bool allowBinary) const
{
  // The text goes into a local string first, so a failed lookup leaves the results as they were.
  // The content "A\B\A" yields the two entries A and B, since a set drops repetitions and the
  // original order.
  std::string text;
  if (!LookupStringValue(text, tag, allowBinary))
  {
    return false;
  }
  Toolbox::SplitString(results, text, '\\');
  return true;
}

// The default stands in for an unsuitable value as well as for an absent tag, so the caller cannot
// tell the two apart.
std::string DicomMap::GetStringValue(const DicomTag& tag, const std::string& defaultValue,
                                     bool allowBinary) const
{
  std::string text;
  return LookupStringValue(text, tag, allowBinary) ? text : defaultValue;
}

// The numeric lookups share this pattern: absence is settled here and the conversion is left to
// the value. False covers both failures, and since the result then stays as it was, a caller can
// preset it with a default.
bool DicomMap::ParseInteger32(int32_t& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseInteger32(result);
}

bool DicomMap::ParseInteger64(int64_t& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseInteger64(result);
}

bool DicomMap::ParseUnsignedInteger32(uint32_t& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseUnsignedInteger32(result);
}

bool DicomMap::ParseUnsignedInteger64(uint64_t& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseUnsignedInteger64(result);
}

bool DicomMap::ParseFloat(float& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseFloat(result);
}

bool DicomMap::ParseFirstFloat(float& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseFirstFloat(result);
}

bool DicomMap::ParseDouble(double& result, const DicomTag& tag) const
{
  const DicomValue* value = TestAndGetValue(tag);
  return value != nullptr && value->ParseDouble(result);
}

ValueRepresentation
DicomMap::GuessPixelDataValueRepresentation(DicomTransferSyntax transferSyntax) const
{
  uint32_t bitsAllocated = 8;
  // The answer can be ignored, because a failed lookup leaves the preset 8 in place.
  ParseUnsignedInteger32(bitsAllocated, DICOM_TAG_BITS_ALLOCATED);
  return DicomImageInformation::GuessPixelDataValueRepresentation(transferSyntax, bitsAllocated);
}

// The class cannot be copied, so the duplicate starts as an empty map and is filled by Assign. Its
// values are clones, and later changes to either map do not show in the other.
std::unique_ptr<DicomMap> DicomMap::Clone() const
{
  auto clone = std::make_unique<DicomMap>();
  clone->Assign(*this);
  return clone;
}

void DicomMap::Assign(const DicomMap& other)
{
  content_ = CloneIf(other.content_, [](const DicomTag&, const DicomValue&) { return true; });
}

void DicomMap::ExtractTags(DicomMap& result, const std::set<DicomTag>& tags) const
{
  // Goes through the entries of this map, not through the requested tags, so a requested tag that
  // is absent gets no entry in the result. The set is captured by reference, which is enough as
  // CloneIf calls the predicate before it returns.
  result.content_ = CloneIf(content_, [&tags](const DicomTag& tag, const DicomValue&)
                            { return tags.count(tag) != 0; });
}

void DicomMap::ExtractSequences(DicomMap& result) const
{
  result.content_ = CloneIf(content_, [](const DicomTag&, const DicomValue& value)
                            { return value.IsSequence(); });
}

// If the source lacks the tag, an entry that this map already has for it is kept, not removed. A
// null value counts as present and is copied like the others.
bool DicomMap::CopyTagIfExists(const DicomMap& source, const DicomTag& tag)
{
  const DicomValue* value = source.TestAndGetValue(tag);
  if (value != nullptr)
  {
    SetValue(tag, *value);
  }
  return value != nullptr;
}

void DicomMap::Merge(const DicomMap& other)
{
  // Tags already present are filtered out before cloning, to save copies that would be thrown
  // away. If this map has (0010,0010) and the other has (0010,0010) and (0010,0020), only the
  // second is cloned. The merge then moves the finished nodes over, without copying the values
  // again.
  content_.merge(CloneIf(other.content_,
                         [this](const DicomTag& tag, const DicomValue&) { return !HasTag(tag); }));
}

void DicomMap::RemoveTags(const std::set<DicomTag>& tags)
{
  for (const DicomTag& tag : tags)
  {
    Remove(tag);
  }
}

void DicomMap::RemoveSequences()
{
  RemoveIf(content_, [](const DicomValue& value) { return value.IsSequence(); });
}

// The test looks at the value and not at its tag, so the same tag can be removed from one map and
// kept in another.
void DicomMap::RemoveBinaryTags()
{
  RemoveIf(content_, [](const DicomValue& value) { return value.IsBinary() || value.IsNull(); });
}
}  // namespace Tessark
