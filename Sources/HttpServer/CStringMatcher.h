#pragma once

#include <boost/noncopyable.hpp>

#include <memory>
#include <string>

namespace Tessark
{
// Finds the first occurrence of a fixed pattern in raw bytes (Boyer-Moore), and remembers where.
// Searching allocates nothing. Not thread-safe.
class CStringMatcher : private boost::noncopyable
{
public:
  // Copies the pattern, which may hold any byte.
  explicit CStringMatcher(const std::string& pattern);
  ~CStringMatcher();

  const std::string& GetPattern() const { return pattern_; }

  // Nothing is found in an empty text; an empty pattern is found at the start of any other. Raises
  // ParameterOutOfRange when the end lies before the start.
  bool Apply(const char* start, const char* end);
  bool Apply(const std::string& corpus);

  // Whether the last search found the pattern.
  bool IsValid() const { return matchBegin_ != nullptr; }

  // These point into the text of the last search, and raise BadSequenceOfCalls without a match.
  const char* GetMatchBegin() const;
  const char* GetMatchEnd() const;

private:
  class Search;

  const std::string pattern_;
  const std::unique_ptr<const Search> search_;  // Points into pattern_.
  const char* matchBegin_ = nullptr;
};
}  // namespace Tessark
