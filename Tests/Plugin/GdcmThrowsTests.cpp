// GDCM's library, as Debian builds it, aborts at an always-on assertion; the few that the plugin
// compiles from GDCM's headers throw instead, and the plugin keeps every input from them. Built
// with NDEBUG, the library throws too, with the assertion's message. This program stands in for
// such a build: it exports a JPEG-LS decoder of its own, which the loader binds ahead of GDCM's for
// the shared object, and which throws what a test tells it to.

#include "Tests/Plugin/PluginTest.h"

#include <gdcmException.h>
#include <gdcmJPEGLSCodec.h>

#include <functional>

namespace
{
std::function<void()> throwFromGdcm = [] {};
}  // namespace

bool gdcm::JPEGLSCodec::DecodeExtent(char* /* buffer */, unsigned int /* xmin */,
                                     unsigned int /* xmax */, unsigned int /* ymin */,
                                     unsigned int /* ymax */, unsigned int /* zmin */,
                                     unsigned int /* zmax */, std::istream& /* is */)
{
  throwFromGdcm();
  return false;
}

namespace Tessark::Testing
{
namespace
{
using WhatGdcmThrows = PluginTest;
}  // namespace

TEST_F(WhatGdcmThrows, IsTheReasonWhyAFrameOrASyntaxIsRefused)
{
  // As GDCM's macro writes it, on reading the offset table of the fragments.
  const std::string assertion =
      "Assert: In ./Source/DataStructureAndEncodingDefinition/gdcmBasicOffsetTable.h, line 73, "
      "function Read";
  const struct
  {
    const char* name;
    std::function<void()> throwFromGdcm;
    std::string reason;
  } cases[] = {
      {"an assertion's message", [assertion] { throw assertion + "\n\n"; }, assertion},
      {"a literal", [] { throw "Impossible to backtrack"; }, "Impossible to backtrack"},
      {"lines", [] { throw std::string("Two\nlines\r\n"); }, "Two lines"},
      {"nothing", [] { throw static_cast<const char*>(nullptr); }, "GDCM gives up without a word"},
      {"GDCM's exception", [] { throw gdcm::Exception("Not a valid Item"); }, "Not a valid Item"},
  };

  const std::string file = ReadSample("MR_small_jpeg_ls_lossless.dcm");
  for (const auto& [name, throwing, reason] : cases)
  {
    SCOPED_TRACE(name);
    throwFromGdcm = throwing;
    EXPECT_EQ(FailToDecode(file),
              Texts({DECODING, "INFO GDCM cannot decode the pixels of this instance: " + reason,
                     "INFO Cannot decode image using GDCM: Image not properly decoded to a memory "
                     "buffer"}));
    // Each syntax is tried in turn.
    EXPECT_EQ(
        FailToTranscode(file, {EXPLICIT, IMPLICIT}),
        Texts(
            {"INFO GDCM cannot transcode this instance to " + std::string(EXPLICIT) + ": " + reason,
             "INFO GDCM cannot transcode this instance to " + std::string(IMPLICIT) + ": " + reason,
             "INFO Cannot transcode image using GDCM: Not implemented yet"}));
  }
}
}  // namespace Tessark::Testing
