/*
 * Collects the tags of a map in a set, whose order becomes that of the elements, and clones each
 * value into its own element. Printing uses text markers for null values and sequences.
 */
#include "Sources/DicomFormat/DicomArray.h"

#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/TessarkException.h"

#include <string>

namespace Tessark
{
namespace
{
std::string FormatValue(const DicomValue& value)
{
  if (value.IsNull())
  {
    return "(null)";
  }
  if (value.IsSequence())
  {
    // The styled JSON text spans several lines, so a sequence does not stay on one line of Print's
    // output.
    return "(sequence) " + value.GetSequenceContent().toStyledString();
  }
  return value.GetContent();
}
}  // namespace

DicomArray::DicomArray(const DicomMap& map)
{
  std::set<DicomTag> tags;
  map.GetTags(tags);
  for (const DicomTag& tag : tags)
  {
    elements_.push_back(std::make_unique<DicomElement>(tag, map.GetValue(tag)));
  }
}

const DicomElement& DicomArray::GetElement(std::size_t i) const
{
  if (i >= elements_.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return *elements_[i];
}

void DicomArray::GetTags(std::set<DicomTag>& tags) const
{
  tags.clear();
  for (const auto& element : elements_)
  {
    tags.insert(element->GetTag());
  }
}

void DicomArray::Print(FILE* stream) const
{
  for (const auto& element : elements_)
  {
    // The temporary string lives until the call returns, so its pointer stays valid.
    std::fprintf(stream, "0x%04x 0x%04x [%s]\n", element->GetTagGroup(), element->GetTagElement(),
                 FormatValue(element->GetValue()).c_str());
  }
}
}  // namespace Tessark
