/*
 * Makes synthetic DICOM files, either with GDCM, which encodes an image into the wanted transfer
 * syntax, or with the tests' builder, for deflated files. In both ways the pixels are made once,
 * and the loop then changes only the UID. The random generators start from their default seed, so
 * each run of the program gets the same noise.
 */
#include "Benchmarks/Instances.h"

#include "Benchmarks/Require.h"
#include "Tests/Plugin/DicomBuilder.h"

#include <gdcmAttribute.h>
#include <gdcmImageChangeTransferSyntax.h>
#include <gdcmImageWriter.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>

namespace Tessark::Benchmarks
{
namespace
{
// Samples by frame, row and column. The smooth part lies between 2,000 and 14,000 and the noise
// adds at most 62, so a sample fits in 16 bits.
std::vector<uint16_t> MakePixels(const Shape& shape)
{
  std::minstd_rand random;
  std::vector<uint16_t> pixels;
  for (unsigned int frame = 0; frame < shape.frames; frame++)
  {
    for (unsigned int y = 0; y < shape.side; y++)
    {
      // The frame number shifts the band, so that the frames of a loop differ in shape too.
      const double band = std::cos(7.0 * y / shape.side + 0.1 * frame);
      for (unsigned int x = 0; x < shape.side; x++)
      {
        const double smooth = 8000 + 6000 * band * std::sin(11.0 * x / shape.side);
        // The sum of two draws from 0 to 31 favours the middle, around 31, unlike one draw from 0
        // to 62.
        const auto noise = random() % 32 + random() % 32;
        pixels.push_back(static_cast<uint16_t>(smooth + noise));
      }
    }
  }
  return pixels;
}

gdcm::SmartPointer<gdcm::Image> MakeImage(const Shape& shape)
{
  gdcm::SmartPointer<gdcm::Image> image = new gdcm::Image;
  const unsigned int dimensions[] = {shape.side, shape.side, shape.frames};
  // Must precede SetDimensions(), which takes as many values as are set here: a single frame
  // leaves out the third.
  image->SetNumberOfDimensions(shape.frames == 1 ? 2 : 3);
  image->SetDimensions(dimensions);
  image->SetPixelFormat(gdcm::PixelFormat::UINT16);
  image->SetPhotometricInterpretation(gdcm::PhotometricInterpretation::MONOCHROME2);
  image->SetTransferSyntax(gdcm::TransferSyntax::ExplicitVRLittleEndian);

  const std::vector<uint16_t> pixels = MakePixels(shape);
  gdcm::DataElement pixelData(gdcm::Tag(0x7fe0, 0x0010));
  pixelData.SetByteValue(reinterpret_cast<const char*>(pixels.data()),
                         static_cast<uint32_t>(pixels.size() * sizeof(uint16_t)));
  image->SetDataElement(pixelData);
  return image;
}

// GDCM's writer derives the other attributes from the image.
void Describe(gdcm::DataSet& dataset, const Shape& shape, const std::string& sopInstanceUid)
{
  using Storage = gdcm::MediaStorage;
  const Storage sopClass = shape.frames == 1
                               ? Storage::SecondaryCaptureImageStorage
                               : Storage::MultiframeGrayscaleWordSecondaryCaptureImageStorage;
  dataset.Insert(gdcm::Attribute<0x0008, 0x0016>{sopClass.GetString()}.GetAsDataElement());
  dataset.Insert(gdcm::Attribute<0x0008, 0x0018>{sopInstanceUid}.GetAsDataElement());
  dataset.Insert(gdcm::Attribute<0x0028, 0x0004>{"MONOCHROME2"}.GetAsDataElement());
}

// Little-endian words.
std::string MakeTexturedPixels(const Texture& texture, unsigned int side)
{
  std::minstd_rand random;
  std::string pixels;
  pixels.reserve(size_t{2} * side * side);
  // For a side of 2048 the radius is 921.6, so the disc ends about 102 samples short of each edge.
  const double radius = 0.45 * side;
  for (unsigned int y = 0; y < side; y++)
  {
    for (unsigned int x = 0; x < side; x++)
    {
      const double dx = x - 0.5 * side;
      const double dy = y - 0.5 * side;
      // In steps of 64, so that the shape costs little beside the noise.
      const double smooth = 1000 + 600 * std::cos(x / 97.0) * std::sin(y / 131.0);
      // The smooth value lies between 400 and 1,600; clearing the low six bits turns 1000 into
      // 960.
      const unsigned int inside = static_cast<unsigned int>(smooth) & ~63u;
      // The noise must have at least one level, as the remainder by 0 is undefined. With 3 levels,
      // a sample outside the disc is 24, 25 or 26.
      const unsigned int value =
          (dx * dx + dy * dy < radius * radius ? inside : 24) + random() % texture.noise;
      // Low byte first: 960, or 0x03C0, becomes C0 and then 03.
      pixels += static_cast<char>(value);
      pixels += static_cast<char>(value >> 8);
    }
  }
  return pixels;
}
}  // namespace

std::vector<std::string> MakeInstances(const Syntax& syntax, const Shape& shape, std::size_t count)
{
  const gdcm::SmartPointer<gdcm::Image> image = MakeImage(shape);
  gdcm::ImageChangeTransferSyntax encoder;
  encoder.SetTransferSyntax(gdcm::TransferSyntax::GetTSType(syntax.uid));
  encoder.SetInput(*image);
  Require(encoder.Change(), "GDCM cannot encode an input");

  std::vector<std::string> instances;
  for (std::size_t i = 0; i < count; i++)
  {
    std::ostringstream file;
    gdcm::ImageWriter writer;
    writer.SetStream(file);
    writer.SetImage(encoder.GetOutput());
    Describe(writer.GetFile().GetDataSet(), shape, "2.25." + std::to_string(100 + i));
    Require(writer.Write(), "GDCM cannot write an input");
    instances.push_back(file.str());
  }
  return instances;
}

std::vector<std::string> MakeDeflatedInstances(const Texture& texture, std::size_t count)
{
  constexpr unsigned int SIDE = 2048;
  Testing::Instance instance(Testing::DEFLATED);
  instance.SetSize(SIDE, SIDE).SetBits(16, 16).SetPixels(MakeTexturedPixels(texture, SIDE), "OW");

  std::vector<std::string> instances;
  for (std::size_t i = 0; i < count; i++)
  {
    // The result of Set() converts to a string, so each pass stores a file of its own while the
    // builder is used again.
    instances.push_back(
        instance.Set(Testing::SOP_INSTANCE_UID, "UI", "2.25." + std::to_string(100 + i)));
  }
  return instances;
}
}  // namespace Tessark::Benchmarks
