#pragma once

#include "Plugin/Check/DataSet.h"

#include <string_view>
#include <vector>

// The structure of DICOM bytes, read in one pass that copies no value: every element, item and
// fragment must lie inside what holds it, and nesting is bounded. Errors are those of Require.h.
namespace TessarkPlugins
{
// Counts the elements and items that are read. Each takes some twenty times its smallest size in
// memory, and a deflated file holds millions of them in a few kilobytes.
class ElementsBudget
{
public:
  void Spend();

private:
  size_t remaining_ = 1'500'000;
};

// Reads the elements of group 0002 at the cursor, if any. Their group length is not relied on.
DataSet ReadMetaInformation(Tessark::ByteCursor& cursor);

// The encoding that the first element of a dataset shows.
Encoding GuessEncoding(std::string_view dataSet);

DataSet ReadDataSet(std::string_view bytes, Encoding encoding);

// For an element of the kind Bytes that a dictionary knows to be a sequence. `depth` is the number
// of sequences around it.
std::vector<DataSet> ReadHiddenItems(const Element& sequence, unsigned depth,
                                     ElementsBudget& budget);

// Also true of fragments that were given a defined length, which makes them of the kind Bytes.
bool IsEncapsulated(const Element& pixelData, const Syntax& syntax);

// For encapsulated pixel data of the kind Bytes.
std::vector<std::string_view> ReadHiddenFragments(const Element& pixelData);
}  // namespace TessarkPlugins
