/*
 * Names character encodings in two vocabularies, plain names and the terms of DICOM, and keeps the
 * default encoding of the process. ENCODINGS serves the plain names in both directions.
 * CHARACTER_SETS serves the DICOM terms, and GetDicomEncoding() first brings a term into the
 * spelling of that table. The default is the only state that changes, and it is atomic, so it can
 * be read while another thread sets it.
 */
#include "Sources/Enumerations.h"
#include "Sources/Enumerations/IgnoringCase.h"
#include "Sources/Logging.h"
#include "Sources/NameTable.h"
#include "Sources/Toolbox.h"

#include <boost/algorithm/string/replace.hpp>

#include <atomic>

namespace Tessark
{
namespace
{
constexpr Named<Encoding> ENCODINGS[] = {
    {Encoding_Ascii, "Ascii"},
    {Encoding_Utf8, "Utf8"},
    {Encoding_Latin1, "Latin1"},
    {Encoding_Latin2, "Latin2"},
    {Encoding_Latin3, "Latin3"},
    {Encoding_Latin4, "Latin4"},
    {Encoding_Latin5, "Latin5"},
    {Encoding_Cyrillic, "Cyrillic"},
    {Encoding_Windows1251, "Windows1251"},
    {Encoding_Arabic, "Arabic"},
    {Encoding_Greek, "Greek"},
    {Encoding_Hebrew, "Hebrew"},
    {Encoding_Thai, "Thai"},
    {Encoding_Japanese, "Japanese"},
    {Encoding_Chinese, "Chinese"},
    {Encoding_JapaneseKanji, "JapaneseKanji"},
    {Encoding_Korean, "Korean"},
    {Encoding_SimplifiedChinese, "SimplifiedChinese"},
};

// Many encodings have two rows. A text can reach either, but a value must lead to the upper one,
// so the spelling to be written has to stay above its alternatives: Latin1 is written "ISO_IR
// 100", and "ISO 2022 IR 100" is only read.
constexpr Named<Encoding> CHARACTER_SETS[] = {
    {Encoding_Ascii, "ISO_IR 6"},
    {Encoding_Utf8, "ISO_IR 192"},
    {Encoding_Latin1, "ISO_IR 100"},
    {Encoding_Latin2, "ISO_IR 101"},
    {Encoding_Latin3, "ISO_IR 109"},
    {Encoding_Latin4, "ISO_IR 110"},
    {Encoding_Latin5, "ISO_IR 148"},
    {Encoding_Cyrillic, "ISO_IR 144"},
    {Encoding_Arabic, "ISO_IR 127"},
    {Encoding_Greek, "ISO_IR 126"},
    {Encoding_Hebrew, "ISO_IR 138"},
    {Encoding_Thai, "ISO_IR 166"},
    {Encoding_Japanese, "ISO_IR 13"},
    {Encoding_Chinese, "GB18030"},
    {Encoding_JapaneseKanji, "ISO 2022 IR 87"},
    {Encoding_Korean, "ISO 2022 IR 149"},
    {Encoding_SimplifiedChinese, "ISO 2022 IR 58"},

    // Read, but never written.
    {Encoding_Ascii, "ISO 2022 IR 6"},
    {Encoding_Latin1, "ISO 2022 IR 100"},
    {Encoding_Latin2, "ISO 2022 IR 101"},
    {Encoding_Latin3, "ISO 2022 IR 109"},
    {Encoding_Latin4, "ISO 2022 IR 110"},
    {Encoding_Latin5, "ISO 2022 IR 148"},
    {Encoding_Cyrillic, "ISO 2022 IR 144"},
    {Encoding_Arabic, "ISO 2022 IR 127"},
    {Encoding_Greek, "ISO 2022 IR 126"},
    {Encoding_Hebrew, "ISO 2022 IR 138"},
    {Encoding_Thai, "ISO 2022 IR 166"},
    {Encoding_Japanese, "ISO 2022 IR 13"},
    {Encoding_Chinese, "GBK"},
};

// Initialized as a constant, before any dynamic initialization, so static objects elsewhere can
// already read it.
std::atomic<Encoding> defaultEncoding_{Encoding_Latin1};
}  // namespace

const char* EnumerationToString(Encoding encoding)
{
  return NameOf(ENCODINGS, encoding);
}

Encoding StringToEncoding(const std::string& text)
{
  return ValueOfIgnoringCase(ENCODINGS, text);
}

const char* GetDicomSpecificCharacterSet(Encoding encoding)
{
  return NameOf(CHARACTER_SETS, encoding);
}

bool GetDicomEncoding(Encoding& target, const std::string& specificCharacterSet)
{
  std::string term = Toolbox::StripSpaces(specificCharacterSet);
  // Has to precede the replacements, whose patterns are in upper case and match exactly.
  Toolbox::ToUpperCase(term);
  // Each pattern ends with its separator, so that is normalized too: " iso_ir_100 " is stripped
  // and raised to "ISO_IR_100", becomes "ISO_IR 100" and finds Latin1.
  for (const char* misspelling : {"ISO-IR ", "ISO IR ", "ISO_IR_"})
  {
    boost::replace_all(term, misspelling, "ISO_IR ");
  }
  boost::replace_all(term, "ISO_2022_IR_", "ISO 2022 IR ");

  const auto encoding = LookupValue(CHARACTER_SETS, term);
  if (encoding)
  {
    target = *encoding;
  }
  return encoding.has_value();
}

Encoding GetDefaultDicomEncoding()
{
  return defaultEncoding_;
}

void SetDefaultDicomEncoding(Encoding encoding)
{
  // The check uses ENCODINGS and not CHARACTER_SETS, so Windows1251 is accepted as the default
  // although GetDicomSpecificCharacterSet() raises for it.
  const char* name = EnumerationToString(encoding);  // Raises before anything changes.
  defaultEncoding_ = encoding;
  LOG(INFO) << "Default encoding for DICOM was changed to: " << name;
}
}  // namespace Tessark
