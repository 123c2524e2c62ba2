/*
 * Pairs a tag with a clone of a value, so that an element does not depend on the lifetime of the
 * map or value it was made from.
 */
#pragma once

#include "Sources/DicomFormat/DicomTag.h"
#include "Sources/DicomFormat/DicomValue.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <memory>

namespace Tessark
{
// A tag with its own copy of a value. Elements are ordered by tag.
class DicomElement : private boost::noncopyable
{
public:
  DicomElement(const DicomTag& tag, const DicomValue& value) : tag_(tag), value_(value.Clone()) {}

  DicomElement(uint16_t group, uint16_t element, const DicomValue& value) :
    DicomElement(DicomTag(group, element), value)
  {
  }

  const DicomTag& GetTag() const { return tag_; }
  uint16_t GetTagGroup() const { return tag_.GetGroup(); }
  uint16_t GetTagElement() const { return tag_.GetElement(); }
  const DicomValue& GetValue() const { return *value_; }

  // Values play no part, so two elements with the same tag are equivalent even when their values
  // differ.
  bool operator<(const DicomElement& other) const { return tag_ < other.tag_; }

private:
  DicomTag tag_;
  std::unique_ptr<DicomValue> value_;
};
}  // namespace Tessark
