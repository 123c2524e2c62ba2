#include "Plugins/Wrapper/MemoryBuffer.h"

#include "Plugins/Wrapper/GlobalContext.h"
#include "Plugins/Wrapper/JsonText.h"
#include "Sources/ViewBytes.h"

#include <cstring>
#include <utility>

namespace TessarkPlugins
{
MemoryBuffer::~MemoryBuffer()
{
  RunGuarded([this] { Clear(); });
}

void MemoryBuffer::Clear()
{
  if (buffer_.data != nullptr)
  {
    GetGlobalContext()->Free(buffer_.data);
  }
  buffer_ = {};
}

void MemoryBuffer::Swap(MemoryBuffer& other)
{
  std::swap(buffer_, other.buffer_);
}

void MemoryBuffer::Assign(TessarkPluginMemoryBuffer& other)
{
  Clear();
  buffer_ = std::exchange(other, {});
}

TessarkPluginMemoryBuffer MemoryBuffer::Release()
{
  return std::exchange(buffer_, {});
}

void MemoryBuffer::Assign(const void* buffer, size_t size)
{
  _TessarkPluginCreateMemoryBuffer record{};
  record.size = NarrowSize(size, SizeOf::Allocation);
  record.target = Prepare();
  if (ForgetOnFailure(InvokeService(_TessarkPluginService_CreateMemoryBuffer, &record)) !=
          TessarkPluginErrorCode_Success ||
      (size > 0 && IsEmpty()))
  {
    Clear();
    Raise(Tessark::ErrorCode_NotEnoughMemory);
  }

  if (buffer != nullptr && size > 0)
  {
    std::memcpy(buffer_.data, buffer, size);
  }
}

void MemoryBuffer::Assign(const std::string& s)
{
  Assign(s.data(), s.size());
}

void MemoryBuffer::AssignJson(const Json::Value& value)
{
  std::string text;
  WriteFastJson(text, value);
  Assign(text);
}

void MemoryBuffer::ToString(std::string& target) const
{
  target = Tessark::ViewBytes(GetData(), GetSize());
}

void MemoryBuffer::ToJson(Json::Value& target) const
{
  if (IsEmpty())
  {
    Raise(Tessark::ErrorCode_InternalError);
  }
  Internals::ConvertToJson(target, GetData(), GetSize(), true);
}

void MemoryBuffer::ReadFile(const std::string& path)
{
  const _TessarkPluginReadFile record{Prepare(), path.c_str()};
  Check(InvokeService(_TessarkPluginService_ReadFile, &record));
}

TessarkPluginMemoryBuffer* MemoryBuffer::Prepare()
{
  Clear();
  return &buffer_;
}

void MemoryBuffer::Check(TessarkPluginErrorCode code, SourceLine where)
{
  CheckSuccess(ForgetOnFailure(code), where);
}

bool MemoryBuffer::CheckHttp(TessarkPluginErrorCode code, SourceLine where)
{
  return CheckFound(ForgetOnFailure(code), where);
}

TessarkPluginErrorCode MemoryBuffer::ForgetOnFailure(TessarkPluginErrorCode code)
{
  if (code != TessarkPluginErrorCode_Success)
  {
    buffer_ = {};
  }
  return code;
}
}  // namespace TessarkPlugins
