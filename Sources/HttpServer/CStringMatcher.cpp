/*
 * Prepares a Boost search once for a fixed pattern, then runs it on each text given to Apply. The
 * outcome is kept as a single pointer into that text, from which IsValid and both getters get
 * their answers, so the text must stay alive and unmoved while they are used.
 */
#include "Sources/HttpServer/CStringMatcher.h"

#include "Sources/TessarkException.h"

#include <boost/algorithm/searching/boyer_moore.hpp>

namespace Tessark
{
class CStringMatcher::Search : private boost::noncopyable
{
public:
  // The pattern is not copied.
  explicit Search(const std::string& pattern) :
    algorithm_(pattern.data(), pattern.data() + pattern.size())
  {
  }

  // The end when there is no occurrence.
  const char* Apply(const char* begin, const char* end) const
  {
    return algorithm_(begin, end).first;
  }

private:
  boost::algorithm::boyer_moore<const char*> algorithm_;
};

// The search gets the member rather than the argument, because it keeps pointers to the
// characters. This needs pattern_ to be declared before search_.
CStringMatcher::CStringMatcher(const std::string& pattern) :
  pattern_(pattern), search_(std::make_unique<Search>(pattern_))
{
}

// Defined here because unique_ptr needs the complete Search to delete it.
CStringMatcher::~CStringMatcher() = default;

bool CStringMatcher::Apply(const char* start, const char* end)
{
  // Raising here keeps the previous match.
  if (end < start)
  {
    throw TessarkException(ErrorCode_ParameterOutOfRange);
  }

  const char* found = search_->Apply(start, end);
  matchBegin_ = found == end ? nullptr : found;
  return IsValid();
}

bool CStringMatcher::Apply(const std::string& corpus)
{
  return Apply(corpus.data(), corpus.data() + corpus.size());
}

const char* CStringMatcher::GetMatchBegin() const
{
  if (!IsValid())
  {
    throw TessarkException(ErrorCode_BadSequenceOfCalls);
  }
  return matchBegin_;
}

const char* CStringMatcher::GetMatchEnd() const
{
  return GetMatchBegin() + pattern_.size();
}
}  // namespace Tessark
