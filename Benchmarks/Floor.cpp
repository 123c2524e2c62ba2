/*
 * Reads a DICOM file from memory with GDCM, then either decodes its pixels or encodes the image
 * anew and writes a whole file. A GDCM step that reports failure throws.
 */
#include "Benchmarks/Floor.h"

#include "Benchmarks/Require.h"
#include "Tests/Host/SubstituteHost.h"

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>
#include <gdcmImageChangeTransferSyntax.h>
#include <gdcmImageReader.h>
#include <gdcmImageWriter.h>

#include <sstream>

namespace Tessark::Benchmarks::Floor
{
namespace
{
void Read(gdcm::ImageReader& reader, const std::string& dicom)
{
  // Reads the string in place, without a copy. The stream ends with this function, so the reader
  // must not read from it later.
  boost::iostreams::stream<boost::iostreams::array_source> stream(dicom.data(), dicom.size());
  reader.SetStream(stream);
  Require(reader.Read(), "GDCM cannot read the file");
}
}  // namespace

std::string Decode(const std::string& dicom)
{
  // Only the time counts, so the digest is dropped.
  Testing::SubstituteHost::ComputeMd5(dicom);

  gdcm::ImageReader reader;
  Read(reader, dicom);
  std::string pixels(reader.GetImage().GetBufferLength(), '\0');
  Require(reader.GetImage().GetBuffer(pixels.data()), "GDCM cannot decode the image");
  return pixels;
}

std::size_t Transcode(const std::string& dicom, const std::string& syntaxUid)
{
  gdcm::ImageReader reader;
  Read(reader, dicom);

  gdcm::ImageChangeTransferSyntax encoder;
  encoder.SetTransferSyntax(gdcm::TransferSyntax::GetTSType(syntaxUid.c_str()));
  encoder.SetInput(reader.GetImage());
  Require(encoder.Change(), "GDCM cannot encode the image");

  std::ostringstream file;
  gdcm::ImageWriter writer;
  writer.SetStream(file);
  writer.SetImage(encoder.GetOutput());
  writer.SetFile(reader.GetFile());
  Require(writer.Write(), "GDCM cannot write the file");
  // The position after the last write is the size, without the copy that str() would make.
  return static_cast<std::size_t>(file.tellp());
}
}  // namespace Tessark::Benchmarks::Floor
