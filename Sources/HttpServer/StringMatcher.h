#pragma once

#include "Sources/HttpServer/CStringMatcher.h"

#include <boost/noncopyable.hpp>

#include <string>

namespace Tessark
{
// CStringMatcher, with its rules and errors, for a range of a string given by iterators.
class StringMatcher : private boost::noncopyable
{
public:
  using Iterator = std::string::const_iterator;

  explicit StringMatcher(const std::string& pattern) : matcher_(pattern) {}

  const std::string& GetPattern() const { return matcher_.GetPattern(); }

  bool Apply(Iterator start, Iterator end);
  bool Apply(const std::string& corpus) { return Apply(corpus.begin(), corpus.end()); }

  bool IsValid() const { return matcher_.IsValid(); }

  Iterator GetMatchBegin() const { return ToIterator(GetPointerBegin()); }
  Iterator GetMatchEnd() const { return ToIterator(GetPointerEnd()); }
  const char* GetPointerBegin() const { return matcher_.GetMatchBegin(); }
  const char* GetPointerEnd() const { return matcher_.GetMatchEnd(); }

private:
  Iterator ToIterator(const char* position) const { return start_ + (position - &*start_); }

  CStringMatcher matcher_;
  Iterator start_;  // Of the last search.
};
}  // namespace Tessark
