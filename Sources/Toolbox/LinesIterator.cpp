#include "Sources/Toolbox.h"

#include <algorithm>

namespace Tessark
{
Toolbox::LinesIterator::LinesIterator(const std::string& content) : content_(content)
{
  FindEndOfLine();
}

void Toolbox::LinesIterator::FindEndOfLine()
{
  lineEnd_ = std::min(content_.find_first_of("\r\n", lineStart_), content_.size());
}

bool Toolbox::LinesIterator::GetLine(std::string& target) const
{
  if (lineStart_ == content_.size())
  {
    return false;
  }
  target.assign(content_, lineStart_, lineEnd_ - lineStart_);
  return true;
}

void Toolbox::LinesIterator::Next()
{
  const std::string_view next = std::string_view(content_).substr(lineEnd_, 2);
  const size_t breakLength = next == "\r\n" || next == "\n\r" ? 2 : 1;
  lineStart_ = std::min(lineEnd_ + breakLength, content_.size());
  FindEndOfLine();
}

struct TessarkLinesIterator : Toolbox::LinesIterator
{
  using LinesIterator::LinesIterator;
};

TessarkLinesIterator* TessarkLinesIterator_Create(const std::string& content)
{
  return new TessarkLinesIterator(content);
}

bool TessarkLinesIterator_GetLine(std::string& target, const TessarkLinesIterator* iterator)
{
  return iterator != nullptr && iterator->GetLine(target);
}

void TessarkLinesIterator_Next(TessarkLinesIterator* iterator)
{
  if (iterator != nullptr)
  {
    iterator->Next();
  }
}

void TessarkLinesIterator_Free(TessarkLinesIterator* iterator)
{
  const std::unique_ptr<TessarkLinesIterator> owned(iterator);
}
}  // namespace Tessark
