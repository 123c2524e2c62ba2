#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <boost/regex.hpp>

#include <stdexcept>

namespace Tessark
{
namespace
{
constexpr const char* REFERENCE = R"re(\$\{([^:]*?)\})re"
                                  R"re(|\$\{([^:]*?):-([^'"]*?)\})re"
                                  R"re(|\$\{([^:]*?):-"([^"]*?)"\})re"
                                  R"re(|\$\{([^:]*?):-'([^']*?)'\})re";

// The default is the group that follows the name. In the first form it takes no part in the match,
// which makes it empty.
constexpr int NAME_GROUPS[] = {1, 2, 4, 6};

std::string Resolve(const boost::smatch& reference,
                    const std::map<std::string, std::string>& dictionary)
{
  for (const int group : NAME_GROUPS)
  {
    if (reference.length(group) > 0)
    {
      const auto found = dictionary.find(reference.str(group));
      return found != dictionary.end() ? found->second : reference.str(group + 1);
    }
  }
  throw TESSARK_INTERNAL_FAILURE(ErrorCode_InternalError);
}
}  // namespace

std::string Toolbox::SubstituteVariables(const std::string& source,
                                         const std::map<std::string, std::string>& dictionary)
{
  const auto resolve = [&](const boost::smatch& reference)
  { return Resolve(reference, dictionary); };
  try
  {
    return boost::regex_replace(source, boost::regex(REFERENCE), resolve);
  }
  catch (const std::runtime_error&)
  {
    // Each unclosed reference is searched to the end of the text, until Boost gives up.
    throw TessarkException(ErrorCode_BadFileFormat, "Too many unclosed variable references");
  }
}
}  // namespace Tessark
