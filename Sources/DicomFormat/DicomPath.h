#pragma once

#include "Sources/DicomFormat/DicomTag.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Tessark
{
// Names an attribute inside nested sequences, as in "(0008,1140)[0].(0008,1155)". A universal step,
// written "[*]", stands for every item of its sequence and makes the path a pattern.
class DicomPath
{
public:
  // One step: a sequence and one of its items, counted from 0, or all of them.
  class PrefixItem
  {
  public:
    static PrefixItem CreateUniversal(const DicomTag& tag) { return PrefixItem(tag, true, 0); }

    static PrefixItem CreateIndexed(const DicomTag& tag, std::size_t index)
    {
      return PrefixItem(tag, false, index);
    }

    const DicomTag& GetTag() const { return tag_; }
    bool IsUniversal() const { return isUniversal_; }

    // Raises BadSequenceOfCalls for a universal step.
    std::size_t GetIndex() const;

    // The step is no longer universal afterwards.
    void SetIndex(std::size_t index) { *this = CreateIndexed(tag_, index); }

  private:
    PrefixItem(const DicomTag& tag, bool isUniversal, std::size_t index) :
      tag_(tag), isUniversal_(isUniversal), index_(index)
    {
    }

    DicomTag tag_;
    bool isUniversal_;
    std::size_t index_;
  };

  explicit DicomPath(const DicomTag& finalTag) : finalTag_(finalTag) {}
  DicomPath(const DicomTag& sequence, std::size_t index, const DicomTag& finalTag);
  DicomPath(const DicomTag& sequence1, std::size_t index1, const DicomTag& sequence2,
            std::size_t index2, const DicomTag& finalTag);
  DicomPath(const DicomTag& sequence1, std::size_t index1, const DicomTag& sequence2,
            std::size_t index2, const DicomTag& sequence3, std::size_t index3,
            const DicomTag& finalTag);

  // Raises ParameterOutOfRange unless there are as many indexes as tags.
  DicomPath(const std::vector<DicomTag>& prefixTags, const std::vector<std::size_t>& prefixIndexes,
            const DicomTag& finalTag);

  // Tags are hexadecimal, with or without parentheses; spaces around tags and indexes are ignored.
  // Raises UnknownDicomTag for a bad tag, such as a keyword, and else ParameterOutOfRange.
  static DicomPath Parse(const std::string& text);

  std::string Format() const;

  // These add the innermost step.
  void AddIndexedTagToPrefix(const DicomTag& tag, std::size_t index);
  void AddUniversalTagToPrefix(const DicomTag& tag);

  const DicomTag& GetFinalTag() const { return finalTag_; }
  std::size_t GetPrefixLength() const { return prefix_.size(); }
  bool HasUniversal() const;

  // Level 0 is the outermost step. These raise ParameterOutOfRange beyond the innermost one.
  const DicomTag& GetPrefixTag(std::size_t level) const;
  bool IsPrefixUniversal(std::size_t level) const;
  std::size_t GetPrefixIndex(std::size_t level) const;
  void SetPrefixIndex(std::size_t level, std::size_t index);

  // Whether the path leads to an attribute that the pattern names, or into one. Raises
  // BadParameterType if the path is itself a pattern.
  static bool IsMatch(const DicomPath& pattern, const DicomPath& path);
  static bool IsMatch(const DicomPath& pattern, const std::vector<DicomTag>& prefixTags,
                      const std::vector<std::size_t>& prefixIndexes, const DicomTag& finalTag);

private:
  static DicomTag ParseTag(const std::string& text);
  static PrefixItem ParseStep(const std::string& text);

  std::size_t CheckLevel(std::size_t level) const;

  std::vector<PrefixItem> prefix_;
  DicomTag finalTag_;
};
}  // namespace Tessark
