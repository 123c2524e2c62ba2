#pragma once

#include <boost/noncopyable.hpp>

#include <map>
#include <string>
#include <vector>

namespace Tessark
{
// Chooses among the MIME types that an answer can take, by the Accept header of the request.
//
// The most specific media range wins, then the highest quality, then the earliest range, then the
// earliest registration. A type whose most specific ranges all have quality 0 is refused, whatever
// wider ranges say. Types are compared case-sensitively.
class HttpContentNegociation : private boost::noncopyable
{
public:
  using Dictionary = std::map<std::string, std::string>;

  class IHandler : private boost::noncopyable
  {
  public:
    virtual ~IHandler() = default;

    // Gets the registered type, with the parameters ("q" included) of the range that selected it.
    virtual void Handle(const std::string& type, const std::string& subtype,
                        const Dictionary& parameters) = 0;
  };

  // The handler must outlive this object. Raises ParameterOutOfRange unless the MIME type has the
  // form "type/subtype", without wildcard.
  void Register(const std::string& mime, IHandler& handler);

  // Uses the header "accept", or "*/*" when there is none.
  bool Apply(const Dictionary& headers) const;

  // Calls one handler, or returns false when no type is acceptable. Raises BadRequest when the
  // quality of any range is not a number between 0 and 1.
  bool Apply(const std::string& accept) const;

private:
  struct Handler
  {
    std::string type_;
    std::string subtype_;
    IHandler& handler_;

    bool IsMatch(const std::string& type, const std::string& subtype) const;
    void Call(const Dictionary& parameters) const;
  };

  struct Reference;

  std::vector<Handler> handlers_;
};
}  // namespace Tessark
