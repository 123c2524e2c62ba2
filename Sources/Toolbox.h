#pragma once

#include "Sources/Enumerations.h"

#include <boost/noncopyable.hpp>
#include <json/forwards.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tessark
{
// The components of a URI path, without slashes: "/a/b" is {"a", "b"}.
using UriComponents = std::vector<std::string>;

// Everyday work on texts, URIs, digests, identifiers and JSON. Every function is reentrant.
//
// Texts are byte strings. Letters, digits, white space and control characters are those of the C
// locale, whichever locale the host process has set. An output argument is replaced, not added to.
// The implementation is under Sources/Toolbox/, one file for each heading below.
class Toolbox
{
public:
  Toolbox() = delete;

  // ---- Text

  static void ToUpperCase(std::string& s);
  static void ToLowerCase(std::string& s);
  static void ToUpperCase(std::string& result, std::string_view source);
  static void ToLowerCase(std::string& result, std::string_view source);

  // Without the white space at both ends. NUL is not white space.
  static std::string StripSpaces(std::string_view source);

  // An optional '-' and any number of digits, at least one. White space around them is ignored.
  static bool IsInteger(std::string_view str);

  static bool StartsWith(std::string_view str, std::string_view prefix);

  // Only double quotes, and only when they stand at both ends.
  static void RemoveSurroundingQuotes(std::string& value);

  // n separators always give n + 1 tokens, empty ones included.
  static void TokenizeString(std::vector<std::string>& result, std::string_view value,
                             char separator);

  // As TokenizeString, but the last token is dropped when it is empty.
  static void SplitString(std::vector<std::string>& result, std::string_view value, char separator);
  static void SplitString(std::set<std::string>& result, std::string_view value, char separator);

  static void JoinStrings(std::string& result, const std::vector<std::string>& source,
                          const char* separator);
  static void JoinStrings(std::string& result, const std::set<std::string>& source,
                          const char* separator);

  // Control characters become '*'.
  static std::string SanitizeForLogs(std::string_view text);

  // An application entity title is not blank and holds no backslash or control character. Its
  // length is not checked.
  static bool IsValidAet(std::string_view aet);

  // Backslashes and control characters become '*', and the spaces at both ends go.
  static std::string NormalizeAet(std::string_view aet);

  // '?' matches one character, '*' any number, and all else itself. The result is not anchored.
  static std::string WildcardToRegularExpression(std::string_view source);

  // ---- Uri

  // Percent-encodes all but the unreserved characters of RFC 3986.
  static void UriEncode(std::string& target, std::string_view source);

  // Encodes each component and joins them with '/', with no slash at either end.
  static void UriEncode(std::string& target, const std::vector<std::string>& pathTokens);

  // Also turns '+' into a space. A '%' without two hexadecimal digits stays.
  static void UrlDecode(std::string& s);

  // Raises UriSyntax unless the path is absolute and free of double slashes. One trailing slash is
  // ignored.
  static void SplitUriComponents(UriComponents& components, std::string_view uri);

  // Keeps the components from index fromLevel on.
  static void TruncateUri(UriComponents& target, const UriComponents& source, size_t fromLevel);

  // A URI is its own child.
  static bool IsChildUri(const UriComponents& baseUri, const UriComponents& testedUri);

  // The absolute path made of the components from index fromLevel on; "/" when there is none.
  static std::string FlattenUri(const UriComponents& components, size_t fromLevel = 0);

  // Adds or removes one slash at the seam, unless either side is empty.
  static std::string JoinUri(std::string_view base, std::string_view uri);

  // The Base64 form of RFC 2397: "data:<mime>;base64,<content>".
  static void EncodeDataUriScheme(std::string& result, std::string_view mime,
                                  std::string_view content);

  // Reads up to the first NUL. On false the outputs are unchanged.
  static bool DecodeDataUriScheme(std::string& mime, std::string& content, std::string_view source);

  // ---- Utf8

  // Overlong forms, surrogates and code points above U+10FFFF are invalid.
  static bool IsValidUtf8(std::string_view s);

  // One replacement stands for an invalid byte and the continuation bytes that follow it.
  static std::string SanitizeUtf8(std::string_view s, std::string_view replacement);

  // Decodes the character at a byte position. Unlike IsValidUtf8, it checks the bit pattern only.
  // Raises BadFileFormat for a wrong pattern, and ParameterOutOfRange at or past the end.
  static void Utf8ToUnicodeCharacter(uint32_t& unicode, size_t& length, std::string_view utf8,
                                     size_t position);

  // ---- CharacterSets

  // "ASCII" here means 0x20 to 0x7E and line feed: neither tab nor carriage return.
  static bool IsAsciiString(const void* data, size_t size);
  static bool IsAsciiString(std::string_view s);

  // Drops the bytes that IsAsciiString refuses.
  static std::string ConvertToAscii(std::string_view source);

  // Also removes shift codes. An incomplete sequence stays.
  static void RemoveIso2022EscapeSequences(std::string& dest, std::string_view src);

  // ---- FileNames

  // A file name, or with allowSlashes a relative path, that cannot leave the folder it is put
  // under: it has no leading slash and no ".." component. Characters that file systems reserve
  // become spaces. The result may be empty.
  static std::string NormalizePath(std::string_view utf8, bool allowUtf8, bool allowSlashes);

  // ---- Architecture

  static Endianness DetectEndianness();

  // Reverses the bytes of each item. Raises ParameterOutOfRange, with the data untouched, unless it
  // is a whole number of non-empty items. An empty string is accepted with any item size.
  static void SwapEndianness(void* data, size_t dataSize, size_t itemSize);
  static void SwapEndianness(std::string& buffer, size_t itemSize);

  static size_t BoundMemorySizeToCurrentArchitecture(uint64_t size);

  // ---- Digests

  // One MD5 digest, fed piece by piece, by one thread at a time. After Export, every call raises
  // BadSequenceOfCalls.
  class MD5Context : private boost::noncopyable
  {
  public:
    MD5Context();
    ~MD5Context();

    void Append(const void* data, size_t size);
    void Append(std::string_view source);

    // 32 lower-case hexadecimal digits.
    void Export(std::string& target);

  private:
    struct PImpl;
    std::unique_ptr<PImpl> pimpl_;
  };

  // 32 lower-case hexadecimal digits. A null pointer is the empty message.
  static void ComputeMD5(std::string& result, const void* data, size_t size);
  static void ComputeMD5(std::string& result, std::string_view data);

  // The digest of the members in ascending order, with nothing between them.
  static void ComputeMD5(std::string& result, const std::set<std::string>& data);

  // Five groups of eight lower-case hexadecimal digits, joined by '-'.
  static void ComputeSHA1(std::string& result, const void* data, size_t size);
  static void ComputeSHA1(std::string& result, std::string_view data);

  // ---- Base64

  static void EncodeBase64(std::string& result, std::string_view data);

  // Stops at the first '='. Raises BadFileFormat, with the result untouched, for any other byte
  // outside the alphabet, line breaks included.
  static void DecodeBase64(std::string& result, std::string_view data);

  // ---- Identifiers

  // A random (version 4) UUID in lower case.
  static std::string GenerateUuid();

  // Checks the 8-4-4-4-12 shape; any letter passes as a digit.
  static bool IsUuid(std::string_view str);

  // A UUID, followed by white space or by nothing.
  static bool StartsWithUuid(std::string_view str);

  // Checks the shape of a ComputeSHA1 text; any letter passes as a digit. NUL and white space at
  // both ends are ignored.
  static bool IsSHA1(const void* str, size_t size);
  static bool IsSHA1(std::string_view s);

  // Of any length. Raises ParameterOutOfRange for anything but digits, so also for a "0x" prefix.
  static std::string LargeHexadecimalToDecimal(std::string_view hex);

  // A DICOM UID under the root 2.25, made of a new random UUID.
  static std::string GenerateDicomPrivateUniqueIdentifier();

  // ---- Json

  // A text that cannot be parsed, or is nested too deeply, is logged and gives false, with the
  // target unchanged. Comments are accepted by all four; the "WithoutComments" forms do not attach
  // them to the values.
  static bool ReadJson(Json::Value& target, const void* buffer, size_t size);
  static bool ReadJson(Json::Value& target, std::string_view source);
  static bool ReadJsonWithoutComments(Json::Value& target, const void* buffer, size_t size);
  static bool ReadJsonWithoutComments(Json::Value& target, std::string_view source);

  static void WriteFastJson(std::string& target, const Json::Value& source);
  static void WriteStyledJson(std::string& target, const Json::Value& source);

  // The default when json is no object or lacks the key. A member of another type raises
  // BadParameterType; both integer lookups want JsonCpp's signed type, which is what its parser
  // gives. A member that does not fit an int raises ParameterOutOfRange. The unsigned lookup does
  // so for a negative member too, and raises InternalError for a default above INT_MAX.
  static std::string GetJsonStringField(const Json::Value& json, const std::string& key,
                                        const std::string& defaultValue);
  static bool GetJsonBooleanField(const Json::Value& json, const std::string& key,
                                  bool defaultValue);
  static int GetJsonIntegerField(const Json::Value& json, const std::string& key, int defaultValue);
  static unsigned int GetJsonUnsignedIntegerField(const Json::Value& json, const std::string& key,
                                                  unsigned int defaultValue);

  static void CopyJsonWithoutComments(Json::Value& target, const Json::Value& source);

  // ---- DicomAsJson

  // Reduces the full DICOM-as-JSON form to plain values, keyed by tag (Short) or by name (Human).
  // Raises BadFileFormat for a malformed source and ParameterOutOfRange for another format.
  static void SimplifyDicomAsJson(Json::Value& target, const Json::Value& source,
                                  DicomToJsonFormat format);

  // ---- HumanReadable

  // "1023 bytes", "1.50KB", ... in steps of 1024, up to TB.
  static std::string GetHumanFileSize(uint64_t sizeInBytes);

  // "999ns", "1.50us", ... up to seconds.
  static std::string GetHumanDuration(uint64_t durationInNanoseconds);

  // "8.19kbps", or in full "1.00KB in 1.00s = 8.19kbps". A duration of 0 counts as 1 ns in the
  // speed.
  static std::string GetHumanTransferSpeed(bool full, uint64_t sizeInBytes,
                                           uint64_t durationInNanoseconds);

  // ---- Variables

  // Replaces ${NAME}, ${NAME:-default}, ${NAME:-"default"} and ${NAME:-'default'}. An unknown name
  // without a default gives nothing, and values are not searched again. An empty name raises
  // InternalError, and thousands of unclosed references raise BadFileFormat.
  static std::string SubstituteVariables(const std::string& source,
                                         const std::map<std::string, std::string>& dictionary);

  // ---- LinesIterator

  // CR, LF, CR LF and LF CR each end a line. A final break starts no empty last line.
  class LinesIterator : private boost::noncopyable
  {
  public:
    // The text is not copied: it must outlive the iterator, unchanged.
    explicit LinesIterator(const std::string& content);
    explicit LinesIterator(std::string&& content) = delete;

    // False at the end of the text.
    bool GetLine(std::string& target) const;

    void Next();

  private:
    void FindEndOfLine();

    const std::string& content_;
    size_t lineStart_ = 0;
    size_t lineEnd_ = 0;
  };

  // ---- Version

  // Reads "major[.minor[.revision]]", at most four characters of each number, and ignores the rest.
  // On false the outputs are unchanged. Raises NullPointer.
  static bool ParseVersion(unsigned int& major, unsigned int& minor, unsigned int& revision,
                           const char* version);

  // An equal version counts as above, and "mainline" is above all. Raises NullPointer, and
  // ParameterOutOfRange for a text that ParseVersion refuses.
  static bool IsVersionAbove(const char* version, unsigned int major, unsigned int minor,
                             unsigned int revision);

  // ---- OpenSsl

  // The framework is built without a TLS library: the first only logs so, the second does nothing.
  static void InitializeOpenSsl();
  static void FinalizeOpenSsl();
};

// Toolbox::LinesIterator behind an opaque handle, which the caller must free. The content must
// outlive the handle. A null handle is accepted, and has no lines.
struct TessarkLinesIterator;

TessarkLinesIterator* TessarkLinesIterator_Create(const std::string& content);
TessarkLinesIterator* TessarkLinesIterator_Create(std::string&& content) = delete;
bool TessarkLinesIterator_GetLine(std::string& target, const TessarkLinesIterator* iterator);
void TessarkLinesIterator_Next(TessarkLinesIterator* iterator);
void TessarkLinesIterator_Free(TessarkLinesIterator* iterator);
}  // namespace Tessark
