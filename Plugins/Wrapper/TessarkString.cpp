#include "Plugins/Wrapper/TessarkString.h"

#include "Plugins/Wrapper/Failures.h"
#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"

#include <cstring>

namespace TessarkPlugins
{
TessarkString::~TessarkString()
{
  RunGuarded([this] { Clear(); });
}

void TessarkString::Clear()
{
  if (str_ != nullptr)
  {
    GetGlobalContext()->Free(str_);
    str_ = nullptr;
  }
}

void TessarkString::Assign(char* str)
{
  Clear();
  str_ = str;
}

void TessarkString::ToString(std::string& target) const
{
  target = str_ == nullptr ? "" : str_;
}

void TessarkString::ToJson(Json::Value& target) const
{
  Parse(target, true);
}

void TessarkString::ToJsonWithoutComments(Json::Value& target) const
{
  Parse(target, false);
}

void TessarkString::Parse(Json::Value& target, bool collectComments) const
{
  if (str_ == nullptr)
  {
    LogAndRaise("Cannot convert an empty memory buffer to JSON", Tessark::ErrorCode_InternalError);
  }
  Internals::ConvertToJson(target, str_, std::strlen(str_), collectComments);
}
}  // namespace TessarkPlugins
