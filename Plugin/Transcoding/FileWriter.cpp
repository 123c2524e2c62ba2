#include "Plugin/Transcoding/FileWriter.h"

#include "Plugin/Check/Require.h"
#include "Plugin/Codecs/Samples.h"
#include "Plugin/Transcoding/GdcmElements.h"

#include <boost/iostreams/categories.hpp>
#include <boost/iostreams/filter/zlib.hpp>
#include <boost/iostreams/filtering_stream.hpp>
#include <boost/iostreams/stream.hpp>
#include <gdcmException.h>
#include <gdcmExplicitDataElement.h>
#include <gdcmImplicitDataElement.h>
#include <gdcmSequenceOfFragments.h>
#include <gdcmSequenceOfItems.h>
#include <gdcmSwapper.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace TessarkPlugins
{
gdcm::VL SourceValue::GetLength() const
{
  return static_cast<uint32_t>(bytes_.size() + bytes_.size() % 2);
}

void SourceValue::SetLength(gdcm::VL)
{
  throw Tessark::TessarkException(Tessark::ErrorCode_InternalError,
                                  "The value of the source cannot change");
}

void SourceValue::Clear()
{
  SetLength(0);
}

void SourceValue::Write(std::ostream& stream, unsigned swapSize) const
{
  const bool isPadded = bytes_.size() % 2 != 0;
  if (wordSize_ <= 1 && swapSize <= 1)
  {
    stream.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    if (isPadded)
    {
      stream.put(padding_);
    }
    return;
  }

  // Whole words of any VR, so that each chunk is reversed as the whole value would be. Only an odd
  // value, whose last chunk is short, is padded, before its words are reversed, as in a copy.
  std::vector<char> chunk(size_t{64} << 10);
  for (size_t offset = 0; offset < bytes_.size(); offset += chunk.size())
  {
    size_t size = bytes_.copy(chunk.data(), chunk.size(), offset);
    if (offset + size == bytes_.size() && isPadded)
    {
      chunk[size++] = padding_;
    }
    ReverseWords(chunk.data(), size, wordSize_);
    ReverseWords(chunk.data(), size, swapSize);
    stream.write(chunk.data(), static_cast<std::streamsize>(size));
  }
}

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

const gdcm::Tag ITEM(0xfffe, 0xe000);
const gdcm::Tag ITEM_DELIMITATION(0xfffe, 0xe00d);
const gdcm::Tag SEQUENCE_DELIMITATION(0xfffe, 0xe0dd);

template <typename Swapper>
void WriteDelimiter(std::ostream& stream, const gdcm::Tag& tag, gdcm::VL length)
{
  tag.Write<Swapper>(stream);
  length.Write<Swapper>(stream);
}

std::string NameOf(const gdcm::Tag& tag)
{
  return "Element " + DicomTag(tag.GetGroup(), tag.GetElement()).Format();
}

// The VR that GDCM's explicit writers give the element. Where the element has none, or UN, they
// write a private creator as LO and a group length as UL; where it has none, pixel data as OB.
gdcm::VR GetWrittenVr(const gdcm::DataElement& element)
{
  const gdcm::Tag& tag = element.GetTag();
  const gdcm::VR vr = element.GetVR();
  if (vr != gdcm::VR::INVALID && vr != gdcm::VR::UN)
  {
    return vr;
  }
  if (tag.IsPrivateCreator() || tag.IsGroupLength())
  {
    return tag.IsPrivateCreator() ? gdcm::VR::LO : gdcm::VR::UL;
  }
  return vr == gdcm::VR::INVALID && tag == ToGdcm(DICOM_TAG_PIXEL_DATA) ? gdcm::VR::OB
                                                                        : gdcm::VR::UN;
}

// The length of a longer value would be cut to 16 bits in silence, or GDCM would write UN in place
// of the VR.
template <typename Writer>
void RequireLengthFits(const gdcm::DataElement& element)
{
  const gdcm::VR vr = GetWrittenVr(element);
  const uint64_t length = element.GetVL();
  if (std::is_same_v<Writer, gdcm::ExplicitDataElement> && !(vr & gdcm::VR::VL32) &&
      length + length % 2 > UINT16_MAX)
  {
    Reject(NameOf(element.GetTag()) + " is too long for the 16-bit length of the VR " +
           gdcm::VR::GetVRString(vr));
  }
}

// A header that gives another length than its value's would misplace all that follows it.
void RequireLengthOfValue(const gdcm::DataElement& element, const gdcm::Value* value)
{
  if (element.GetVL() != (value == nullptr ? 0 : uint32_t{value->GetLength()}))
  {
    Reject(NameOf(element.GetTag()) + " has another length than its value's");
  }
}

// GDCM's element writers know a ByteValue and a sequence of fragments that are ByteValues. They
// write the header of any other value, such as a SourceValue, without the value, or stop at an
// assertion, or fail on a null pointer.
template <typename Writer>
void RequireWritableByGdcm(const gdcm::DataElement& element)
{
  const gdcm::Value* value = element.IsEmpty() ? nullptr : &element.GetValue();
  RequireLengthOfValue(element, value);
  RequireLengthFits<Writer>(element);
  const auto* fragments = dynamic_cast<const gdcm::SequenceOfFragments*>(value);
  const auto isBytes = [](const gdcm::Fragment& fragment)
  { return fragment.IsEmpty() || fragment.GetByteValue() != nullptr; };
  if (value != nullptr && element.GetByteValue() == nullptr &&
      (fragments == nullptr || !isBytes(fragments->GetTable()) ||
       !std::all_of(fragments->Begin(), fragments->End(), isBytes)))
  {
    Reject(NameOf(element.GetTag()) + " holds a value that GDCM cannot write");
  }
}

// As GDCM's element writers write it, for the VRs that the copier gives a value of the source.
template <typename Writer, typename Swapper>
void WriteHeader(std::ostream& stream, const gdcm::DataElement& element)
{
  RequireLengthFits<Writer>(element);
  element.GetTag().Write<Swapper>(stream);
  if constexpr (std::is_same_v<Writer, gdcm::ExplicitDataElement>)
  {
    const gdcm::VR vr = GetWrittenVr(element);
    vr.Write(stream);
    if (vr & gdcm::VR::VL32)
    {
      element.GetVL().Write<Swapper>(stream);
      return;
    }
    element.GetVL().Write16<Swapper>(stream);
    return;
  }
  element.GetVL().Write<Swapper>(stream);
}

// The bytes that GDCM reverses together in a value of this VR, as it writes a new byte order.
template <typename Writer, typename Swapper>
unsigned GetSwapSize(gdcm::VR vr)
{
  if (!std::is_same_v<Writer, gdcm::ExplicitDataElement> ||
      !std::is_same_v<Swapper, gdcm::SwapperDoOp> || vr == gdcm::VR::INVALID ||
      (vr & gdcm::VR::VRASCII))
  {
    return 1;
  }
  return vr == gdcm::VR::AT ? 2 : std::max(1u, vr.GetSize());
}

template <typename Writer, typename Swapper>
void WriteElements(std::ostream& stream, const gdcm::DataSet& dataSet);

// The copier gives every sequence and item an undefined length, which leaves nothing to count.
template <typename Writer, typename Swapper>
void WriteSequence(std::ostream& stream, const gdcm::DataElement& element,
                   const gdcm::SequenceOfItems& sequence)
{
  const auto isDefined = [](const gdcm::Item& item) { return !item.GetVL().IsUndefined(); };
  if (!element.GetVL().IsUndefined() ||
      std::any_of(sequence.Items.begin(), sequence.Items.end(), isDefined))
  {
    throw TessarkException(ErrorCode_InternalError, "A new sequence has a defined length");
  }
  // As GDCM refuses it, since a reader takes pixel data of undefined length for compressed frames.
  if (std::is_same_v<Writer, gdcm::ImplicitDataElement> &&
      element.GetTag() == ToGdcm(DICOM_TAG_PIXEL_DATA))
  {
    throw gdcm::Exception("VL u/f Impossible");
  }
  WriteHeader<Writer, Swapper>(stream, element);
  for (const gdcm::Item& item : sequence.Items)
  {
    WriteDelimiter<Swapper>(stream, ITEM, item.GetVL());
    WriteElements<Writer, Swapper>(stream, item.GetNestedDataSet());
    WriteDelimiter<Swapper>(stream, ITEM_DELIMITATION, 0);
  }
  WriteDelimiter<Swapper>(stream, SEQUENCE_DELIMITATION, 0);
}

// GDCM writes the elements that hold a copy, and the walk goes into sequences for the values of
// the source.
template <typename Writer, typename Swapper>
void WriteElements(std::ostream& stream, const gdcm::DataSet& dataSet)
{
  for (const gdcm::DataElement& element : dataSet.GetDES())
  {
    const gdcm::Value* value = element.IsEmpty() ? nullptr : &element.GetValue();
    if (const auto* source = dynamic_cast<const SourceValue*>(value))
    {
      RequireLengthOfValue(element, source);
      WriteHeader<Writer, Swapper>(stream, element);
      source->Write(stream, GetSwapSize<Writer, Swapper>(element.GetVR()));
    }
    else if (const auto* sequence = dynamic_cast<const gdcm::SequenceOfItems*>(value))
    {
      WriteSequence<Writer, Swapper>(stream, element, *sequence);
    }
    else
    {
      RequireWritableByGdcm<Writer>(element);
      element.Write<Writer, Swapper>(stream);
    }
  }
}

template <typename TWriter, typename TSwapper>
struct Writers
{
  using Writer = TWriter;
  using Swapper = TSwapper;
};

// Calls `write` with the Writers of the encoding.
template <typename Write>
void WithWriters(Encoding encoding, Write write)
{
  if (!encoding.hasExplicitVr)
  {
    write(Writers<gdcm::ImplicitDataElement, gdcm::SwapperNoOp>());
  }
  else if (encoding.order == ByteOrder::BigEndian)
  {
    write(Writers<gdcm::ExplicitDataElement, gdcm::SwapperDoOp>());
  }
  else
  {
    write(Writers<gdcm::ExplicitDataElement, gdcm::SwapperNoOp>());
  }
}

void WriteDataSet(std::ostream& stream, const gdcm::DataSet& dataSet, Encoding encoding)
{
  WithWriters(encoding,
              [&](auto writers)
              {
                using Chosen = decltype(writers);
                WriteElements<typename Chosen::Writer, typename Chosen::Swapper>(stream, dataSet);
              });
}

std::string MakePixelDataHeader(const NativeFrames& frames, Encoding encoding)
{
  const gdcm::DataElement element(ToGdcm(DICOM_TAG_PIXEL_DATA), frames.GetLength(), frames.GetVr());
  std::ostringstream header;
  WithWriters(encoding,
              [&](auto writers)
              {
                using Chosen = decltype(writers);
                WriteHeader<typename Chosen::Writer, typename Chosen::Swapper>(header, element);
              });
  return header.str();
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
    // Insert() would drop in silence the groups below 0008 but 0004, and assert what the walk
    // checks with a reason.
    for (const gdcm::DataElement& element : dataSet.GetDES())
    {
      (frames != nullptr && pixelData < element.GetTag() ? tail : head).Replace(element);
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
  for (const gdcm::DataElement& element : meta.GetDES())
  {
    RequireWritableByGdcm<gdcm::ExplicitDataElement>(element);
  }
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
