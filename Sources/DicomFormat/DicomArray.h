#pragma once

#include "Sources/DicomFormat/DicomElement.h"
#include "Sources/DicomFormat/DicomTag.h"

#include <boost/noncopyable.hpp>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace Tessark
{
class DicomMap;

// A copy of the entries of a map, in ascending tag order, that can be walked by index.
class DicomArray : private boost::noncopyable
{
public:
  explicit DicomArray(const DicomMap& map);

  std::size_t GetSize() const { return elements_.size(); }

  // Raises ParameterOutOfRange beyond the last element.
  const DicomElement& GetElement(std::size_t i) const;

  // Replaces the content of the set.
  void GetTags(std::set<DicomTag>& tags) const;

  // Writes "0x0008 0x0060 [CT]" for each element. A value is cut at its first zero byte.
  void Print(FILE* stream) const;

private:
  std::vector<std::unique_ptr<DicomElement>> elements_;
};
}  // namespace Tessark
