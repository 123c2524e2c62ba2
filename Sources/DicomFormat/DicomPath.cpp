#include "Sources/DicomFormat/DicomPath.h"

#include "Sources/SerializationToolbox.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <algorithm>
#include <cstdint>

namespace Tessark
{
namespace
{
TessarkException BadStep(const std::string& details)
{
  return TessarkException(ErrorCode_ParameterOutOfRange, details);
}
}  // namespace

std::size_t DicomPath::PrefixItem::GetIndex() const
{
  if (isUniversal_)
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return index_;
}

DicomPath::DicomPath(const DicomTag& sequence, std::size_t index, const DicomTag& finalTag) :
  DicomPath(finalTag)
{
  AddIndexedTagToPrefix(sequence, index);
}

DicomPath::DicomPath(const DicomTag& sequence1, std::size_t index1, const DicomTag& sequence2,
                     std::size_t index2, const DicomTag& finalTag) :
  DicomPath(sequence1, index1, finalTag)
{
  AddIndexedTagToPrefix(sequence2, index2);
}

DicomPath::DicomPath(const DicomTag& sequence1, std::size_t index1, const DicomTag& sequence2,
                     std::size_t index2, const DicomTag& sequence3, std::size_t index3,
                     const DicomTag& finalTag) :
  DicomPath(sequence1, index1, sequence2, index2, finalTag)
{
  AddIndexedTagToPrefix(sequence3, index3);
}

DicomPath::DicomPath(const std::vector<DicomTag>& prefixTags,
                     const std::vector<std::size_t>& prefixIndexes, const DicomTag& finalTag) :
  DicomPath(finalTag)
{
  if (prefixTags.size() != prefixIndexes.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  for (std::size_t i = 0; i < prefixTags.size(); i++)
  {
    AddIndexedTagToPrefix(prefixTags[i], prefixIndexes[i]);
  }
}

DicomTag DicomPath::ParseTag(const std::string& text)
{
  const bool hasParentheses = !text.empty() && text.front() == '(' && text.back() == ')';
  const std::string digits = hasParentheses ? text.substr(1, text.size() - 2) : text;

  DicomTag tag(0, 0);
  if (!DicomTag::ParseHexadecimal(tag, digits.c_str()))
  {
    throw TessarkException(
        ErrorCode_UnknownDicomTag,
        (hasParentheses ? "Cannot parse tag: " : "Cannot parse tag without DCMTK: ") + text);
  }
  return tag;
}

DicomPath::PrefixItem DicomPath::ParseStep(const std::string& text)
{
  const std::size_t bracket = text.find('[');
  if (bracket == std::string::npos)
  {
    throw BadStep("Parent path doesn't contain an index");
  }
  const std::string tagText = Toolbox::StripSpaces(text.substr(0, bracket));
  if (tagText.empty())
  {
    throw BadStep("Parent path doesn't contain a tag");
  }
  const std::string rest = Toolbox::StripSpaces(text.substr(bracket + 1));
  if (rest.empty() || rest.back() != ']')
  {
    throw BadStep("Parent path doesn't contain the end of the index");
  }

  const DicomTag tag = ParseTag(tagText);
  const std::string indexText = Toolbox::StripSpaces(rest.substr(0, rest.size() - 1));
  if (indexText == "*")
  {
    return PrefixItem::CreateUniversal(tag);
  }
  int32_t index;
  if (!SerializationToolbox::ParseInteger32(index, indexText))
  {
    throw BadStep("Not a valid index in parent path: [" + rest);
  }
  if (index < 0)
  {
    throw BadStep("Negative index in parent path: " + indexText);
  }
  return PrefixItem::CreateIndexed(tag, index);
}

DicomPath DicomPath::Parse(const std::string& text)
{
  std::vector<std::string> pieces;
  Toolbox::TokenizeString(pieces, text, '.');

  DicomPath path(ParseTag(Toolbox::StripSpaces(pieces.back())));
  pieces.pop_back();
  for (const std::string& piece : pieces)
  {
    path.prefix_.push_back(ParseStep(piece));
  }
  return path;
}

std::string DicomPath::Format() const
{
  std::string text;
  for (const PrefixItem& step : prefix_)
  {
    const std::string index = step.IsUniversal() ? "*" : std::to_string(step.GetIndex());
    text += "(" + step.GetTag().Format() + ")[" + index + "].";
  }
  return text + "(" + finalTag_.Format() + ")";
}

void DicomPath::AddIndexedTagToPrefix(const DicomTag& tag, std::size_t index)
{
  prefix_.push_back(PrefixItem::CreateIndexed(tag, index));
}

void DicomPath::AddUniversalTagToPrefix(const DicomTag& tag)
{
  prefix_.push_back(PrefixItem::CreateUniversal(tag));
}

bool DicomPath::HasUniversal() const
{
  return std::any_of(prefix_.begin(), prefix_.end(),
                     [](const PrefixItem& step) { return step.IsUniversal(); });
}

std::size_t DicomPath::CheckLevel(std::size_t level) const
{
  if (level >= prefix_.size())
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }
  return level;
}

const DicomTag& DicomPath::GetPrefixTag(std::size_t level) const
{
  return prefix_[CheckLevel(level)].GetTag();
}

bool DicomPath::IsPrefixUniversal(std::size_t level) const
{
  return prefix_[CheckLevel(level)].IsUniversal();
}

std::size_t DicomPath::GetPrefixIndex(std::size_t level) const
{
  return prefix_[CheckLevel(level)].GetIndex();
}

void DicomPath::SetPrefixIndex(std::size_t level, std::size_t index)
{
  prefix_[CheckLevel(level)].SetIndex(index);
}

bool DicomPath::IsMatch(const DicomPath& pattern, const DicomPath& path)
{
  if (path.HasUniversal())
  {
    throw TessarkException(ErrorCode_BadParameterType);
  }

  const auto covers = [](const PrefixItem& wanted, const PrefixItem& step)
  {
    return wanted.GetTag() == step.GetTag() &&
           (wanted.IsUniversal() || wanted.GetIndex() == step.GetIndex());
  };
  const auto [unmatched, deeper] = std::mismatch(pattern.prefix_.begin(), pattern.prefix_.end(),
                                                 path.prefix_.begin(), path.prefix_.end(), covers);
  return unmatched == pattern.prefix_.end() &&
         pattern.finalTag_ == (deeper == path.prefix_.end() ? path.finalTag_ : deeper->GetTag());
}

bool DicomPath::IsMatch(const DicomPath& pattern, const std::vector<DicomTag>& prefixTags,
                        const std::vector<std::size_t>& prefixIndexes, const DicomTag& finalTag)
{
  return IsMatch(pattern, DicomPath(prefixTags, prefixIndexes, finalTag));
}
}  // namespace Tessark
