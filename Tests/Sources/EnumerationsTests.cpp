/*
 * Pins the numbers, texts and parsers of the enumerations, because a change to any of these would
 * alter what callers read or write. Two templates do the bulk of the work: one lists the texts of
 * a range of numbers as a single string, the other sends a range through text and back. The
 * remaining tests cover what ranges can't show, such as aliases, letter case, log lines and the
 * process-wide default encoding. The fixture supplies the log lines. Out-of-range numbers are made
 * with casts, and most refusals share one error code.
 */
#include "Sources/Enumerations.h"
#include "Tests/Sources/Logging/LogTest.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark::Testing
{
namespace
{
using Enumerations = LogTest;

constexpr ErrorCode OUT_OF_RANGE = ErrorCode_ParameterOutOfRange;

// The texts of the values from "first" to "last", joined by '|', with '-' for a value that has
// none.
template <typename T>
std::string ListTexts(int first, int last, const char* (*toText)(T) = EnumerationToString)
{
  std::string texts;
  for (int value = first; value <= last; value++)
  {
    texts += value == first ? "" : "|";
    // The conversion raises before anything is appended, so a refused value adds just the dash. An
    // error with another code is not taken for a missing text.
    if (Raises([&] { texts += toText(static_cast<T>(value)); }, OUT_OF_RANGE))
    {
      texts += "-";
    }
  }
  return texts;
}

// Requires a text for each number in the range and a parser that accepts it. Callers therefore
// split or shorten their ranges around values that are written but not read.
template <typename T>
void ExpectRoundTrips(T (*fromText)(const std::string&), int first, int last)
{
  for (int value = first; value <= last; value++)
  {
    // Goes through int so that a range can be walked without naming its values.
    const char* text = EnumerationToString(static_cast<T>(value));
    EXPECT_EQ(fromText(text), value) << text;
  }
  EXPECT_RAISES(fromText(""), OUT_OF_RANGE);
}

TEST_F(Enumerations, KeepTheirNumbersAndTexts)
{
  // Where a range reaches one number past an end of the enumeration, the dash there shows that no
  // value was added on that side.
  EXPECT_EQ(ListTexts<ResourceType>(0, 5), "-|Patient|Study|Series|Instance|-");
  EXPECT_EQ(ListTexts(0, 5, ResourceTypeToDicomQueryRetrieveLevel),
            "-|PATIENT|STUDY|SERIES|IMAGE|-");
  // An unknown method is written as "?" instead of being refused.
  EXPECT_EQ(ListTexts<HttpMethod>(0, 4), "GET|POST|DELETE|PUT|?");
  EXPECT_EQ(ListTexts<ImageFormat>(0, 2), "-|Png|-");
  EXPECT_EQ(ListTexts<Endianness>(0, 3), "Unknown endianness|Big-endian|Little-endian|-");
  EXPECT_EQ(ListTexts<RequestOrigin>(0, 6), "Unknown|DicomProtocol|RestApi|Plugins|Lua|WebDav|-");
  EXPECT_EQ(ListTexts<PixelFormat>(9, 11), "RGB48|Grayscale (unsigned 64bpp)|-");
  EXPECT_EQ(ListTexts<PhotometricInterpretation>(3, 14),
            "MONOCHROME1|MONOCHROME2|PALETTE COLOR|RGB|YBR_FULL|YBR_FULL_422|YBR_PARTIAL_420|"
            "YBR_PARTIAL_422|YBR_ICT|YBR_RCT|Unknown|-");
  EXPECT_EQ(ListTexts<DicomToJsonFormat>(0, 3), "Full|Short|Simplify|-");
  EXPECT_EQ(ListTexts<DicomVersion>(0, 4), "2008|2017c|2021b|2023b|-");
  EXPECT_EQ(ListTexts<DicomRequestType>(0, 8),
            "Echo|Find|FindWorklist|Get|Move|Store|N-ACTION|N-EVENT-REPORT|-");
  EXPECT_EQ(ListTexts<JobState>(0, 6), "Pending|Running|Success|Failure|Paused|Retry|-");
  EXPECT_EQ(ListTexts<RetrieveMethod>(0, 3), "-|C-MOVE|C-GET|-");
  // Here too an unknown number gets a text of its own, so 273 does not raise.
  EXPECT_EQ(ListTexts<StorageCommitmentFailureReason>(272, 273),
            "A general failure in processing the operation was encountered|Unknown failure reason");
  EXPECT_EQ(ListTexts<ValueRepresentation>(33, 36), "SV|UV|Not supported|-");
  EXPECT_EQ(ListTexts<MimeType>(21, 22), "application/zip|text/plain; version=0.0.4");
  // Encoding 8 exists but has no DICOM term, unlike both of its neighbours.
  EXPECT_EQ(ListTexts(7, 9, GetDicomSpecificCharacterSet), "ISO_IR 144|-|ISO_IR 127");
  // Pinned as a number, since renumbering a flag that is part of the default would change the
  // total.
  EXPECT_EQ(DicomToJsonFlags_Default, 111);
}

TEST_F(Enumerations, ReadTheTextsThatTheyWrite)
{
  ExpectRoundTrips(StringToResourceType, 1, 4);
  ExpectRoundTrips(StringToImageFormat, 1, 1);
  ExpectRoundTrips(StringToRequestOrigin, 0, 5);
  // Stops at 12 because 13 is written as "Unknown", a text that the parser refuses, as checked
  // below.
  ExpectRoundTrips(StringToPhotometricInterpretation, 0, 12);
  ExpectRoundTrips(StringToDicomToJsonFormat, 0, 2);
  ExpectRoundTrips(StringToDicomVersion, 0, 3);
  ExpectRoundTrips(StringToModalityManufacturer, 0, 5);
  ExpectRoundTrips(StringToJobState, 0, 5);
  ExpectRoundTrips(StringToRetrieveMethod, 1, 2);
  // "SystemDefault" sits far away from the other two values and needs a range of its own.
  ExpectRoundTrips(StringToRetrieveMethod, 65535, 65535);
  ExpectRoundTrips(StringToMimeType, 0, 21);
  // Skips 22, whose text "text/plain; version=0.0.4" can be written but not read back.
  ExpectRoundTrips(StringToMimeType, 23, 28);
  ExpectRoundTrips(StringToEncoding, 0, 17);

  EXPECT_RAISES(StringToPhotometricInterpretation("Unknown"), OUT_OF_RANGE);
  EXPECT_RAISES(StringToMimeType("text/plain; version=0.0.4"), OUT_OF_RANGE);
}

TEST_F(Enumerations, OnlyThreeParsersIgnoreCase)
{
  // Beyond letter case, this parser takes plurals, and takes "image" words for instances.
  EXPECT_EQ(StringToResourceType("images"), ResourceType_Instance);
  EXPECT_EQ(StringToResourceType("sTuDiEs"), ResourceType_Study);
  EXPECT_EQ(StringToImageFormat("pNG"), ImageFormat_Png);
  EXPECT_EQ(StringToEncoding("JAPANESEkanji"), Encoding_JapaneseKanji);
  EXPECT_RAISES(StringToPhotometricInterpretation("monochrome2"), OUT_OF_RANGE);
  EXPECT_RAISES(StringToJobState("pending"), OUT_OF_RANGE);
}

TEST_F(Enumerations, SomeRefusalsNameTheText)
{
  // The last argument is the expected detail text, which must quote the refused input so that a
  // user can find it.
  EXPECT_RAISES(StringToResourceType("foo"), OUT_OF_RANGE, "Invalid resource type 'foo'");
  EXPECT_RAISES(StringToDicomVersion("foo"), OUT_OF_RANGE,
                "Unknown specific version of the DICOM standard: foo");
  EXPECT_RAISES(StringToModalityManufacturer("foo"), OUT_OF_RANGE,
                "Unknown modality manufacturer: \"foo\"");
  EXPECT_RAISES(StringToRetrieveMethod("foo"), OUT_OF_RANGE,
                "RetrieveMethod can be \"C-MOVE\", \"C-GET\" or \"SystemDefault\": foo");
  EXPECT_RAISES(StringToValueRepresentation("ob", true), OUT_OF_RANGE,
                "Unsupported value representation encountered: ob");
  EXPECT_RAISES(GetTransferSyntax("1.2"), OUT_OF_RANGE, "Unknown transfer syntax: 1.2");
  // Each of the six refusals above has also written one log line.
  EXPECT_EQ(GetLines().size(), 6u);
}

TEST_F(Enumerations, ResourceTypesFormAHierarchy)
{
  EXPECT_EQ(GetChildResourceType(ResourceType_Patient), ResourceType_Study);
  EXPECT_EQ(GetChildResourceType(ResourceType_Series), ResourceType_Instance);
  EXPECT_EQ(GetParentResourceType(ResourceType_Study), ResourceType_Patient);
  EXPECT_EQ(GetParentResourceType(ResourceType_Instance), ResourceType_Series);
  EXPECT_EQ(GetModule(ResourceType_Patient), DicomModule_Patient);
  EXPECT_EQ(GetModule(ResourceType_Study), DicomModule_Study);
  EXPECT_EQ(GetModule(ResourceType_Series), DicomModule_Series);
  // The chain runs from patient through study and series to instance, and stepping off either end
  // raises rather than returning a neutral value.
  EXPECT_RAISES(GetChildResourceType(ResourceType_Instance), OUT_OF_RANGE);
  EXPECT_RAISES(GetParentResourceType(ResourceType_Patient), OUT_OF_RANGE);
  // An instance has no single module, unlike the three levels above it.
  EXPECT_RAISES(GetModule(ResourceType_Instance), OUT_OF_RANGE);

  const auto invalid = static_cast<ResourceType>(0);
  EXPECT_TRUE(IsResourceLevelAboveOrEqual(ResourceType_Patient, ResourceType_Study));
  EXPECT_TRUE(IsResourceLevelAboveOrEqual(ResourceType_Study, ResourceType_Study));
  EXPECT_FALSE(IsResourceLevelAboveOrEqual(ResourceType_Series, ResourceType_Study));
  // The two arguments are treated differently: an invalid first level is simply not above
  // anything, while an invalid second one is an error.
  EXPECT_FALSE(IsResourceLevelAboveOrEqual(invalid, ResourceType_Study));
  EXPECT_RAISES(IsResourceLevelAboveOrEqual(ResourceType_Study, invalid), OUT_OF_RANGE);

  // The first flag selects the plural and the second the capital letter.
  EXPECT_STREQ(GetResourceTypeText(ResourceType_Study, false, false), "study");
  EXPECT_STREQ(GetResourceTypeText(ResourceType_Study, false, true), "Study");
  EXPECT_STREQ(GetResourceTypeText(ResourceType_Study, true, false), "studies");
  EXPECT_STREQ(GetResourceTypeText(ResourceType_Study, true, true), "Studies");
}

TEST_F(Enumerations, UserContentTypesAreARange)
{
  // Both bounds, 1024 and 65535, belong to the user range; the cases sit on and just outside them.
  for (const auto& [type, isUser] :
       {std::pair(1023, false), {1024, true}, {65535, true}, {65536, false}})
  {
    EXPECT_EQ(IsUserContentType(static_cast<FileContentType>(type)), isUser) << type;
  }
}

TEST_F(Enumerations, EveryValidPixelFormatHasASize)
{
  int format = PixelFormat_RGB24;
  // The sizes follow the numbering of the formats from RGB24 on, so a format inserted in the
  // middle shifts the rest of this list.
  for (unsigned int size : {3, 4, 1, 2, 2, 4, 4, 4, 6, 8, 8})
  {
    EXPECT_EQ(GetBytesPerPixel(static_cast<PixelFormat>(format)), size) << format;
    format++;
  }
  EXPECT_RAISES(GetBytesPerPixel(PixelFormat_Invalid), OUT_OF_RANGE);
}

TEST_F(Enumerations, AnObsoleteManufacturerIsReplacedWithAWarning)
{
  // Old configurations keep working: the former name is mapped to its replacement and the user is
  // told which name to write instead.
  EXPECT_EQ(StringToModalityManufacturer("SyngoVia"),
            ModalityManufacturer_GenericNoWildcardInDates);
  EXPECT_EQ(GetLines(),
            Texts{"W The \"SyngoVia\" manufacturer is now obsolete. To guarantee "
                  "compatibility with future Tessark releases, you should replace it by "
                  "\"GenericNoWildcardInDates\" in your configuration file."});
  // Another former name that is still read, here as the generic manufacturer. Its log output is
  // not checked.
  EXPECT_EQ(StringToModalityManufacturer("MedInria"), ModalityManufacturer_Generic);
}

TEST_F(Enumerations, ValueRepresentationsAreTextOrBinary)
{
  // Indexed by the answer of IsBinaryValueRepresentation: false selects the texts and true the
  // binary ones. Each of the 34 representations lands in exactly one of the two strings, in the
  // order of its number.
  std::string codes[2];
  for (int value = 1; value <= 34; value++)
  {
    const auto vr = static_cast<ValueRepresentation>(value);
    EXPECT_EQ(StringToValueRepresentation(EnumerationToString(vr), true), vr);
    codes[IsBinaryValueRepresentation(vr)] += EnumerationToString(vr) + std::string(" ");
  }
  EXPECT_EQ(codes[false], "AE AS CS DA DS DT IS LO LT PN SH ST TM UC UI UR UT ");
  EXPECT_EQ(codes[true], "AT FL FD OB OD OF OL OW SL SQ SS UL UN US OV SV UV ");
  // The placeholder is neither text nor binary, so the question itself is refused.
  EXPECT_RAISES(IsBinaryValueRepresentation(ValueRepresentation_NotSupported), OUT_OF_RANGE);

  Logging::EnableInfoLevel(true);
  // With false as second argument an unknown code is tolerated: it gives the placeholder and a
  // line at INFO, where true would raise.
  EXPECT_EQ(StringToValueRepresentation("XX", false), ValueRepresentation_NotSupported);
  EXPECT_EQ(GetLines(), Texts{"I Unsupported value representation encountered: XX"});
}

TEST_F(Enumerations, MimeAliasesAreReadButNotWritten)
{
  MimeType type = MimeType_Css;
  // Unlike some other parsers, this one is case-sensitive, and a miss leaves the output as it was.
  EXPECT_FALSE(LookupMimeType(type, "TEXT/XML"));
  EXPECT_EQ(type, MimeType_Css);
  // Several spellings lead to one type, but writing that type gives only the second text of each
  // pair. Reading and writing an alias thus normalizes it.
  for (const auto& [alias, written] : {std::pair("text/xml", "application/xml"),
                                       {"image/jpg", "image/jpeg"},
                                       {"application/json; charset=utf-8", "application/json"}})
  {
    EXPECT_TRUE(LookupMimeType(type, alias)) << alias;
    EXPECT_STREQ(EnumerationToString(type), written);
  }
}

TEST_F(Enumerations, CharacterSetsAreReadInTheirCommonSpellings)
{
  // Surrounding spaces, letter case and the choice of space, dash or underscore do not matter. The
  // "ISO 2022" form of 6 and 13 is written back in the plain form, while 149 keeps the longer one.
  const std::pair<const char*, const char*> cases[] = {
      {" iso-ir 100 ", "ISO_IR 100"},         {"ISO IR 192", "ISO_IR 192"},
      {"ISO_IR_144", "ISO_IR 144"},           {"ISO 2022 IR 6", "ISO_IR 6"},
      {"ISO 2022 IR 13", "ISO_IR 13"},        {"gbk", "GB18030"},
      {"ISO_2022_IR_149", "ISO 2022 IR 149"},
  };
  for (const auto& [spelling, term] : cases)
  {
    // Starts from an encoding that no case expects, so a lookup that returned true without storing
    // a result would be noticed.
    Encoding encoding = Encoding_Windows1251;
    ASSERT_TRUE(GetDicomEncoding(encoding, spelling)) << spelling;
    EXPECT_STREQ(GetDicomSpecificCharacterSet(encoding), term);
  }
  // The near misses matter: 192 is not accepted with the "2022" prefix, 149 is not accepted
  // without it, and "ISO_IR 1000" shows that beginning with a known term such as "ISO_IR 100" is
  // not enough.
  for (const char* unknown : {"", "ISO 2022 IR 192", "ISO_IR 149", "ISO_IR 1000"})
  {
    Encoding encoding = Encoding_Greek;
    EXPECT_FALSE(GetDicomEncoding(encoding, unknown)) << unknown;
    EXPECT_EQ(encoding, Encoding_Greek);
  }
}

TEST_F(Enumerations, TheDefaultEncodingOnlyChangesToAValidOne)
{
  Logging::EnableInfoLevel(true);
  // The encodings run from 0 to 17, so 18 is the first number past them.
  EXPECT_RAISES(SetDefaultDicomEncoding(static_cast<Encoding>(18)), OUT_OF_RANGE);
  EXPECT_EQ(GetDefaultDicomEncoding(), Encoding_Latin1);

  SetDefaultDicomEncoding(Encoding_Utf8);
  EXPECT_EQ(GetDefaultDicomEncoding(), Encoding_Utf8);
  // A single line, so the refused change above was not announced.
  EXPECT_EQ(GetLines(), Texts{"I Default encoding for DICOM was changed to: Utf8"});
  // The default outlives the test, and later ones would otherwise start from Utf8.
  SetDefaultDicomEncoding(Encoding_Latin1);
}
}  // namespace
}  // namespace Tessark::Testing
