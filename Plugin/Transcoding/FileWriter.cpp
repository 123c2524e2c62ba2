#include "Plugin/Transcoding/FileWriter.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <boost/iostreams/stream.hpp>
#include <gdcmExplicitDataElement.h>
#include <gdcmImplicitDataElement.h>
#include <gdcmSwapper.h>

#include <cstring>
#include <functional>
#include <new>
#include <vector>

namespace TessarkPlugins
{
namespace
{
using namespace Tessark;
namespace io = boost::iostreams;

using Writing = std::function<void(std::ostream& stream)>;

// GDCM meets a stream that fails with an assertion, which would end the host's process. So the two
// sinks below never fail: they note what went wrong, for the caller to see once GDCM is done.

// Copies into a block of memory, or only counts without one. What does not fit is counted, and
// dropped.
class BlockSink
{
public:
  using char_type = char;
  using category = io::sink_tag;

  BlockSink(char* block, size_t size, size_t& written) :
    block_(block), size_(size), written_(&written)
  {
  }

  std::streamsize write(const char* bytes, std::streamsize count)
  {
    const auto length = static_cast<size_t>(count);
    if (block_ != nullptr && *written_ <= size_ && length <= size_ - *written_)
    {
      std::memcpy(block_ + *written_, bytes, length);
    }
    *written_ += length;
    return count;
  }

private:
  char* block_;
  size_t size_;
  size_t* written_;
};

// Appends to a string. When memory runs out, it drops the rest.
class StringSink
{
public:
  using char_type = char;
  using category = io::sink_tag;

  StringSink(std::string& target, bool& isShort) : target_(&target), isShort_(&isShort) {}

  std::streamsize write(const char* bytes, std::streamsize count)
  {
    try
    {
      if (!*isShort_)
      {
        target_->append(bytes, static_cast<size_t>(count));
      }
    }
    catch (const std::bad_alloc&)
    {
      *isShort_ = true;
    }
    return count;
  }

private:
  std::string* target_;
  bool* isShort_;
};

void RequireWritten(bool isWritten)
{
  if (!isWritten)
  {
    throw TessarkException(ErrorCode_InternalError, "GDCM cannot serialize the image");
  }
}

// With a null block, it only counts the bytes.
size_t WriteBlock(char* block, size_t size, const Writing& writing)
{
  size_t written = 0;
  io::stream<BlockSink> stream{BlockSink(block, size, written)};
  writing(stream);
  RequireWritten(static_cast<bool>(stream.flush()));
  return written;
}

void WriteDataSet(std::ostream& stream, const gdcm::DataSet& dataSet, Encoding encoding)
{
  if (!encoding.hasExplicitVr)
  {
    dataSet.Write<gdcm::ImplicitDataElement, gdcm::SwapperNoOp>(stream);
  }
  else if (encoding.order == ByteOrder::BigEndian)
  {
    dataSet.Write<gdcm::ExplicitDataElement, gdcm::SwapperDoOp>(stream);
  }
  else
  {
    dataSet.Write<gdcm::ExplicitDataElement, gdcm::SwapperNoOp>(stream);
  }
}

void AppendNumber(std::string& bytes, uint32_t value, unsigned size, ByteOrder order)
{
  for (unsigned i = 0; i < size; i++)
  {
    const unsigned byte = order == ByteOrder::LittleEndian ? i : size - 1 - i;
    bytes += static_cast<char>(value >> (8 * byte));
  }
}

std::string MakePixelDataHeader(const NativeFrames& frames, Encoding encoding)
{
  std::string header;
  AppendNumber(header, DICOM_TAG_PIXEL_DATA.GetGroup(), 2, encoding.order);
  AppendNumber(header, DICOM_TAG_PIXEL_DATA.GetElement(), 2, encoding.order);
  if (encoding.hasExplicitVr)
  {
    header += gdcm::VR::GetVRString(frames.GetVr());
    AppendNumber(header, 0, 2, encoding.order);
  }
  AppendNumber(header, frames.GetLength(), 4, encoding.order);
  return header;
}

bool HasPadding(const NativeFrames& frames)
{
  return frames.GetLength() > frames.GetFrameSize() * frames.GetFramesCount();
}

// The dataset around the pixel data, and the header of the pixel data, so that the frames can be
// written between them.
struct Parts
{
  Parts(const gdcm::DataSet& dataSet, const NativeFrames* frames, Encoding encoding)
  {
    const gdcm::Tag pixelData(DICOM_TAG_PIXEL_DATA.GetGroup(), DICOM_TAG_PIXEL_DATA.GetElement());
    for (const gdcm::DataElement& element : dataSet.GetDES())
    {
      (frames != nullptr && pixelData < element.GetTag() ? tail : head).Insert(element);
    }
    if (frames != nullptr)
    {
      pixelDataHeader = MakePixelDataHeader(*frames, encoding);
    }
  }

  gdcm::DataSet head;
  std::string pixelDataHeader;
  gdcm::DataSet tail;
};

// Into a buffer of the host, counted first, so that the file goes straight into its place.
void WritePlain(MemoryBuffer& target, const gdcm::FileMetaInformation& meta, const Parts& parts,
                const NativeFrames* frames, Encoding encoding)
{
  const Writing writeHead = [&](std::ostream& stream)
  {
    meta.Write(stream);
    WriteDataSet(stream, parts.head, encoding);
  };
  const Writing writeTail = [&](std::ostream& stream)
  { WriteDataSet(stream, parts.tail, encoding); };

  const size_t headSize = WriteBlock(nullptr, 0, writeHead);
  const size_t pixelsSize =
      frames == nullptr ? 0 : parts.pixelDataHeader.size() + frames->GetLength();
  const size_t tailSize = WriteBlock(nullptr, 0, writeTail);
  target.Assign(nullptr, headSize + pixelsSize + tailSize);

  char* place = static_cast<char*>(target.GetData());
  RequireWritten(WriteBlock(place, headSize, writeHead) == headSize);
  place += headSize;
  if (frames != nullptr)
  {
    place += parts.pixelDataHeader.copy(place, parts.pixelDataHeader.size());
    for (uint32_t i = 0; i < frames->GetFramesCount(); i++, place += frames->GetFrameSize())
    {
      frames->Decode(place, i);
    }
    if (HasPadding(*frames))
    {
      *place++ = '\0';
    }
  }
  RequireWritten(WriteBlock(place, tailSize, writeTail) == tailSize);
}

std::string Deflate(const Parts& parts, const NativeFrames* frames)
{
  io::zlib_params parameters;
  parameters.noheader = true;  // As the standard has it: the bare stream, without zlib's wrapping
  std::string deflated;
  bool isShort = false;
  io::filtering_ostream stream;
  stream.push(io::zlib_compressor(parameters));
  stream.push(StringSink(deflated, isShort));

  WriteDataSet(stream, parts.head, EXPLICIT_LITTLE_ENDIAN);
  if (frames != nullptr)
  {
    stream << parts.pixelDataHeader;
    std::vector<char> frame(frames->GetFrameSize());
    for (uint32_t i = 0; i < frames->GetFramesCount(); i++)
    {
      frames->Decode(frame.data(), i);
      stream.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    }
    if (HasPadding(*frames))
    {
      stream.put('\0');
    }
  }
  WriteDataSet(stream, parts.tail, EXPLICIT_LITTLE_ENDIAN);
  RequireWritten(static_cast<bool>(stream.flush()));
  stream.reset();

  if (isShort)
  {
    throw TessarkException(ErrorCode_NotEnoughMemory);
  }
  return deflated;
}

// The compressed dataset is held on its own first, as its size is only known at the end.
void WriteDeflated(MemoryBuffer& target, const gdcm::FileMetaInformation& meta, const Parts& parts,
                   const NativeFrames* frames)
{
  const std::string deflated = Deflate(parts, frames);
  const Writing writeMeta = [&](std::ostream& stream) { meta.Write(stream); };
  const size_t metaSize = WriteBlock(nullptr, 0, writeMeta);

  // The deflated stream needs a padding byte of its own to give the file an even length.
  const size_t size = metaSize + deflated.size();
  target.Assign(nullptr, size + size % 2);
  char* place = static_cast<char*>(target.GetData());
  RequireWritten(WriteBlock(place, metaSize, writeMeta) == metaSize);
  place += metaSize;
  place += deflated.copy(place, deflated.size());
  if (size % 2 != 0)
  {
    *place = '\0';
  }
}
}  // namespace

void WriteFile(MemoryBuffer& target, const gdcm::FileMetaInformation& meta,
               const gdcm::DataSet& dataSet, const NativeFrames* frames, const Syntax& syntax)
{
  const Parts parts(dataSet, frames, syntax.encoding);
  if (syntax.uid == Uid::DEFLATED)
  {
    WriteDeflated(target, meta, parts, frames);
  }
  else
  {
    WritePlain(target, meta, parts, frames, syntax.encoding);
  }
}
}  // namespace TessarkPlugins
