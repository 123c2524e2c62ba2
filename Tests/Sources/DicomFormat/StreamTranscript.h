/*
 * Turns a run of the DICOM stream reader into a list of text lines that tests can compare as a
 * whole. The file is cut into pieces and pushed through a pipe, and the reader is called after
 * each piece, which exercises its ability to stop and resume anywhere. The reader calls back into
 * the visitor, which appends one line per visit. An exception raised by the reader becomes the
 * last line.
 */
#pragma once

#include "Sources/DicomFormat/DicomStreamReader.h"
#include "Sources/TessarkException.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Tessark::Testing
{
// Writes down every visit of a stream reader as one line.
class StreamTranscript : public DicomStreamReader::IVisitor
{
public:
  // Has a new reader consume each piece of the file as it arrives.
  void Feed(std::string_view file, std::size_t pieceSize)
  {
    std::stringbuf pipe;
    std::istream stream(&pipe);
    DicomStreamReader reader(stream);
    // The piece size must be above zero, or the position never advances. A file of 10 bytes in
    // pieces of 4 arrives as 4, 4 and 2 bytes, since substr shortens the last one. An empty file
    // never reaches Consume.
    for (std::size_t position = 0; position < file.size(); position += pieceSize)
    {
      const std::string_view piece = file.substr(position, pieceSize);
      pipe.sputn(piece.data(), piece.size());
      reader.Consume(*this);
    }
  }

  const std::vector<std::string>& GetLines() const { return lines_; }

  void VisitMetaHeaderTag(const DicomTag& tag, ValueRepresentation vr,
                          const std::string& value) override
  {
    lines_.push_back("meta " + FormatElement(tag, vr, value));
  }

  void VisitTransferSyntax(DicomTransferSyntax transferSyntax) override
  {
    lines_.push_back(std::string("syntax ") + GetTransferSyntaxUid(transferSyntax));
  }

  bool VisitDatasetTag(const DicomTag& tag, ValueRepresentation vr, const std::string& value,
                       bool isLittleEndian, uint64_t fileOffset) override
  {
    // The offset comes first, so a visit at 140 gives a line that starts with "140 ". Only
    // big-endian elements are marked.
    lines_.push_back(std::to_string(fileOffset) + " " + FormatElement(tag, vr, value) +
                     (isLittleEndian ? "" : " big-endian"));
    return true;
  }

private:
  static std::string FormatElement(const DicomTag& tag, ValueRepresentation vr,
                                   const std::string& value)
  {
    return tag.Format() + " " + EnumerationToString(vr) + " [" + value + "]";
  }

  std::vector<std::string> lines_;
};

// The visits, followed by the error that ended them, if any.
inline std::vector<std::string> Transcribe(std::string_view file, std::size_t pieceSize)
{
  // Declared outside the try block so that the visits made before an error are still there for the
  // handler.
  StreamTranscript transcript;
  try
  {
    transcript.Feed(file, pieceSize);
    return transcript.GetLines();
  }
  catch (const TessarkException& e)
  {
    std::vector<std::string> lines = transcript.GetLines();
    lines.push_back(std::string(e.What()) + ": " + e.GetDetails());
    return lines;
  }
}
}  // namespace Tessark::Testing
