/*
 * Serves images whose handle is the address of an Image held by the ledger. An image either owns
 * guarded memory, possibly with padded rows, or only describes rows that belong to the plugin.
 * Both kinds end in TakeImage(), which checks the owned kind for stray writes and returns tightly
 * packed pixels. Compress() and Uncompress() are each other's inverse: a text header, then the
 * packed rows.
 */
#include "Tests/Host/ImageServices.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

namespace Tessark::Testing
{
namespace
{
// In an image that owns its memory, `rows` points into `memory`, which also holds the guard and so
// is not empty even for a picture of no pixels. TakeImage() relies on this to tell the two kinds
// apart.
struct Image
{
  TessarkPluginPixelFormat format;
  uint32_t width;
  uint32_t height;
  uint32_t pitch;
  const void* rows;
  std::string memory = {};  // Empty when the rows belong to the plugin.
};

constexpr std::pair<TessarkPluginPixelFormat, size_t> BYTES_PER_PIXEL[] = {
    {TessarkPluginPixelFormat_Grayscale8, 1},
    {TessarkPluginPixelFormat_Grayscale16, 2},
    {TessarkPluginPixelFormat_SignedGrayscale16, 2},
    {TessarkPluginPixelFormat_RGB24, 3},
    {TessarkPluginPixelFormat_RGBA32, 4},
    {TessarkPluginPixelFormat_RGB48, 6},
    {TessarkPluginPixelFormat_Grayscale32, 4},
    {TessarkPluginPixelFormat_Float32, 4},
    {TessarkPluginPixelFormat_BGRA32, 4},
    {TessarkPluginPixelFormat_Grayscale64, 8},
};

// Bytes of pixels in a row, without padding: RGB24 at width 5 gives 3 * 5 = 15. A format missing
// from the table is refused.
size_t GetRowSize(TessarkPluginPixelFormat format, uint32_t width)
{
  for (const auto& [known, bytes] : BYTES_PER_PIXEL)
  {
    if (known == format)
    {
      return bytes * width;
    }
  }
  throw Refusal{TessarkPluginErrorCode_ParameterOutOfRange};
}

// The view covers the whole pitch, padding included; callers cut it to the row size or inspect the
// rest.
std::string_view GetRow(const Image& image, size_t y)
{
  return ViewOf(static_cast<const char*>(image.rows) + y * image.pitch, image.pitch);
}

Picture Copy(const Image& image)
{
  Picture picture{image.format, image.width, image.height, {}};
  for (size_t y = 0; y < image.height; y++)
  {
    picture.pixels += GetRow(image, y).substr(0, GetRowSize(image.format, image.width));
  }
  return picture;
}

std::shared_ptr<Image> Allocate(TessarkPluginPixelFormat format, uint32_t width, uint32_t height,
                                uint32_t rowPadding)
{
  const size_t pitch = GetRowSize(format, width) + rowPadding;
  // The pitch and the whole size must each fit in 32 bits. RGB24 at width 5 with a padding of 4
  // has a pitch of 19, and 10 rows take 190 bytes.
  if (pitch > UINT32_MAX || pitch * height > UINT32_MAX)
  {
    throw Refusal{TessarkPluginErrorCode_NotEnoughMemory};
  }

  std::string memory = AllocateGuarded(pitch * height);
  // A braced list is evaluated from left to right, so data() is read before the string is moved
  // away. The pointer stays right because the address of guarded memory survives a move.
  return std::make_shared<Image>(
      Image{format, width, height, static_cast<uint32_t>(pitch), memory.data(), std::move(memory)});
}

// Closes the gaps between the rows. False if one was written to.
bool RemovePadding(Image& image)
{
  const size_t rowSize = GetRowSize(image.format, image.width);
  bool intact = true;
  // Works forward and in place: with a row size of 3 and a pitch of 5, row 1 moves from offset 5
  // to 3 and row 2 from 10 to 6. A row never lands on a later one that is still to be read, but it
  // can overlap its own source, hence memmove. Each gap is inspected before a move can overwrite
  // it. Without padding there is nothing to do.
  for (size_t y = 0; rowSize != image.pitch && y < image.height; y++)
  {
    const std::string_view row = GetRow(image, y);
    intact = intact && row.find_first_not_of(UNWRITTEN, rowSize) == std::string_view::npos;
    std::memmove(image.memory.data() + y * rowSize, row.data(), rowSize);
  }
  image.memory.resize(rowSize * image.height);
  return intact;
}

const char* GetName(TessarkPluginImageFormat format)
{
  return format == TessarkPluginImageFormat_Png ? "Png" : "Jpeg";
}

Picture Uncompress(const _TessarkPluginUncompressImage& compressed)
{
  std::istringstream stream(std::string(ViewOf(compressed.data, compressed.size)));
  std::string name;
  int quality = 0;
  int format = 0;
  Picture picture{};
  stream >> name >> quality >> format >> picture.width >> picture.height;
  // If any field failed to parse, get() yields end-of-file, so this one test also catches a broken
  // header. It consumes exactly one character, because the pixels that follow may themselves look
  // like white space.
  if (stream.get() != '\n' || name != GetName(compressed.format))
  {
    throw Refusal{TessarkPluginErrorCode_BadFileFormat};
  }

  picture.format = static_cast<TessarkPluginPixelFormat>(format);
  // Reads raw bytes to the end; the formatted >> would skip those that look like white space.
  picture.pixels.assign(std::istreambuf_iterator<char>(stream), {});
  return picture;
}

void ServeQueries(ServiceTable& services, Ledger& ledger)
{
  using Info = _TessarkPluginGetImageInfo;
  // One lambda covers four queries by taking pointers to members: for the pitch, it copies
  // Image::pitch to where resultUint32 points. The inner callback captures both by value, since
  // they are gone once this function returns.
  const auto serve = [&](_TessarkPluginService service, auto result, auto property)
  {
    services.Serve<Info>(service, [&ledger, result, property](const Info& p)
                         { *(p.*result) = ledger.Get<Image>(p.image).*property; });
  };
  serve(_TessarkPluginService_GetImagePixelFormat, &Info::resultPixelFormat, &Image::format);
  serve(_TessarkPluginService_GetImageWidth, &Info::resultUint32, &Image::width);
  serve(_TessarkPluginService_GetImageHeight, &Info::resultUint32, &Image::height);
  serve(_TessarkPluginService_GetImagePitch, &Info::resultUint32, &Image::pitch);
  services.Serve<Info>(_TessarkPluginService_GetImageBuffer, [&ledger](const Info& p)
                       { *p.resultBuffer = const_cast<void*>(ledger.Get<Image>(p.image).rows); });
}
}  // namespace

void ServeImages(ServiceTable& services, Ledger& ledger, uint32_t rowPadding)
{
  ServeQueries(services, ledger);
  services.Serve<_TessarkPluginCreateImage>(
      _TessarkPluginService_CreateImage,
      [&ledger, rowPadding](const auto& p)
      {
        *p.target = ledger.Add<TessarkPluginImage>(
            "image", Allocate(p.format, p.width, p.height, rowPadding));
      });
  services.Serve<_TessarkPluginCreateImage>(
      _TessarkPluginService_CreateImageAccessor,
      [&ledger](const auto& p)
      {
        // Leaves `memory` empty: only the description is the host's, and the plugin's buffer must
        // stay valid for as long as the handle is used.
        const Image image{p.format, p.width, p.height, p.pitch, p.buffer};
        *p.target = ledger.Add<TessarkPluginImage>("image", std::make_shared<Image>(image));
      });
  // The returned picture is dropped; the call serves to release the handle and to check for stray
  // writes.
  services.Serve<_TessarkPluginFreeImage>(_TessarkPluginService_FreeImage,
                                          [&ledger](const auto& p) { TakeImage(ledger, p.image); });
  services.Serve<_TessarkPluginCompressImage>(_TessarkPluginService_CompressImage,
                                              [&ledger](const auto& p)
                                              { *p.target = ledger.NewBuffer(Compress(p)); });
  services.Serve<_TessarkPluginUncompressImage>(_TessarkPluginService_UncompressImage,
                                                [&ledger](const auto& p)
                                                { *p.target = NewImage(ledger, Uncompress(p)); });
}

TessarkPluginImage* NewImage(Ledger& ledger, const Picture& picture)
{
  const std::shared_ptr<Image> image = Allocate(picture.format, picture.width, picture.height, 0);
  // Without padding, the pitch equals the packed row size, so one copy fills all rows. It stops at
  // the shorter of the two sizes; pixels that the picture lacks keep the UNWRITTEN fill.
  picture.pixels.copy(image->memory.data(), size_t{image->pitch} * image->height);
  return ledger.Add<TessarkPluginImage>("image", image);
}

Picture CopyImage(Ledger& ledger, const TessarkPluginImage* handle)
{
  return Copy(ledger.Get<Image>(handle));
}

Picture TakeImage(Ledger& ledger, const TessarkPluginImage* handle)
{
  const std::shared_ptr<Image> image = ledger.Take<Image>(handle);
  if (image->memory.empty())
  {
    return Copy(*image);
  }

  // The guard must go first: it is found by counting back from the end of the memory, and
  // RemovePadding() shortens that memory.
  if (!RemoveGuard(image->memory))
  {
    ledger.AddProblem("Written past the end of an image");
  }
  if (!RemovePadding(*image))
  {
    ledger.AddProblem("Written into the padding of an image");
  }
  return {image->format, image->width, image->height, std::move(image->memory)};
}

std::string Compress(const _TessarkPluginCompressImage& image)
{
  std::ostringstream stream;
  // The int{} makes the quality print as a number even if its type is a character type. Copy()
  // drops the padding, so images that differ only in pitch compress to the same bytes.
  stream << GetName(image.imageFormat) << ' ' << int{image.quality} << ' ' << image.pixelFormat
         << ' ' << image.width << ' ' << image.height << '\n'
         << Copy({image.pixelFormat, image.width, image.height, image.pitch, image.buffer}).pixels;
  return stream.str();
}
}  // namespace Tessark::Testing
