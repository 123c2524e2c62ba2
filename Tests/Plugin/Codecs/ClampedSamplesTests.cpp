#include "Tests/Plugin/PluginTest.h"

#include <algorithm>

namespace Tessark::Testing
{
namespace
{
using ClampedSamples = PluginTest;

std::string Numbers(const std::vector<uint32_t>& values, size_t size)
{
  std::string bytes;
  for (uint32_t value : values)
  {
    for (size_t i = 0; i < size; i++)
    {
      bytes += static_cast<char>(value >> 8 * i);
    }
  }
  return bytes;
}

// A lossy 12-bit JPEG stream of 16 x 16 grey pixels, all of `value`: blocks of nothing but their DC
// coefficient, quantized by 1. The DC codes are 0 for the first block's size class, 10 for no
// difference; the AC code 0 ends a block.
std::string LossyJpegFrame(int value)
{
  const int coefficient = 8 * (value - 2048);
  int sizeClass = 0;
  while (std::abs(coefficient) >> sizeClass != 0)
  {
    sizeClass++;
  }
  const int bits = coefficient < 0 ? coefficient + (1 << sizeClass) - 1 : coefficient;

  std::string code = "0";
  for (int i = sizeClass - 1; i >= 0; i--)
  {
    code += bits >> i & 1 ? '1' : '0';
  }
  code += "0"
          "100"
          "100"
          "100";
  code.resize((code.size() + 7) / 8 * 8, '1');
  std::string scan;
  for (size_t i = 0; i < code.size(); i += 8)
  {
    scan += static_cast<char>(std::stoi(code.substr(i, 8), nullptr, 2));
  }

  const std::string codeLengths = Bytes({1, 1}) + std::string(14, '\0');
  return BigWords({0xffd8, 0xffdb, 67}) + Bytes({0}) + std::string(64, '\1') +           //
         BigWords({0xffc1, 11}) + Bytes({12, 0, 16, 0, 16, 1, 1, 0x11, 0}) +             //
         BigWords({0xffc4, 39}) + Bytes({0x00}) + codeLengths +                          //
         Bytes({static_cast<uint8_t>(sizeClass), 0, 0x10, 1}) + std::string(15, '\0') +  //
         Bytes({0}) + BigWords({0xffda, 8}) + Bytes({1, 1, 0, 0, 63, 0}) + scan +        //
         BigWords({0xffd9});
}

enum class Wavelet
{
  Irreversible,
  Reversible
};

// A JPEG 2000 stream of 16 x 16 grey pixels without any coded data, so that all its samples are
// the middle of the stream's range: 2 ^ (precision - 1), or 0 if signed. Without rate control a
// reversible stream is lossless, so only the file can tell that this one was cut short.
std::string EmptyJpeg2000Frame(uint8_t precision, Wavelet wavelet, bool isSigned = false)
{
  const std::string sizeAndOrigin = BigWords({0, 16, 0, 16, 0, 0, 0, 0});
  const bool isReversible = wavelet == Wavelet::Reversible;
  // Derived quantization of the one band, or none, each with its exponent.
  const std::string quantization =
      isReversible ? BigWords({0xff5c, 4}) + Bytes({0x40, static_cast<uint8_t>(precision << 3)})
                   : BigWords({0xff5c, 5}) + Bytes({0x41}) +
                         BigWords({static_cast<uint16_t>(precision << 11)});
  return BigWords({0xff4f, 0xff51, 41, 0}) + sizeAndOrigin + sizeAndOrigin +                   //
         Bytes({0, 1, static_cast<uint8_t>((isSigned ? 0x80 : 0) | (precision - 1)), 1, 1}) +  //
         BigWords({0xff52, 12}) + Bytes({0, 0, 0, 1, 0, 0, 4, 4, 0, isReversible}) +           //
         quantization +                                                                        //
         BigWords({0xff90, 10, 0, 0, 15, 1}) +                                                 //
         BigWords({0xff93}) + Bytes({0}) + BigWords({0xffd9});
}

// 16 x 16 signed samples of 12 bits, each close to one end of their range.
std::vector<int> Pattern()
{
  std::vector<int> samples;
  for (int y = 0; y < 16; y++)
  {
    for (int x = 0; x < 16; x++)
    {
      samples.push_back((x + 2 * y) % 5 < 2 ? -2048 + x * y % 3 : 2047 - (x + y) % 3);
    }
  }
  return samples;
}

std::string FromHex(const std::string& hex)
{
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
  {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

// The words of Pattern() as a JPEG-LS encoder of unsigned samples takes them, at 16 bits: coded by
// CharLS at NEAR 2, so that each sample decodes within 2 of its value, some past the range.
const std::string NEAR_LOSSLESS_WORDS = FromHex("ffd8fff7000b100010001001011100fff8000d01ffff001800"
                                                "4d01220040ffda00080101000200000994000039600800"
                                                "1688004cf014002688004cf0040426602cd008040b44009a20"
                                                "a00059a0099a040102d102133402ccf001334080133402"
                                                "668a01b33c0099a08040b389921804264844c9040016580132"
                                                "410184cd008167800165880072c080ccc9013142033324"
                                                "00000019a0205a2084cb0a0566880992501999202628406664"
                                                "1344140205960098a300333404c508159a202628019920"
                                                "26088084d1004c5502999204c11028165130440a6648130440"
                                                "2266812f440e6648019960766880260881cccd025e881c"
                                                "cc9025e8004bd025e881d99644bd104999204b910599984b91"
                                                "05b3442132c105b344097220b02cb089720b667800b341"
                                                "048165804b5305999a04c7041acce25c882d9a2012e5404ccf"
                                                "025c905b32c019960d333412e4801992096a416266804b"
                                                "500098e112d48359a2012d683cccd04b120d6670ffd9");

// The same words as unsigned samples of 16 bits in an irreversible JPEG 2000 stream, coded by
// OpenJPEG at a ratio of 1: each sample decodes within 4 of its value, some past the range.
const std::string IRREVERSIBLE_WORDS = FromHex("ff4fff510029000000000010000000100000000000000000000"
                                               "0001000000010000000000000000000010f0101ff5200"
                                               "0c00000001000404040000ff5c001d42af20af00af00aee0a75"
                                               "0a750a76890059005904797d397d39762ff6400250001"
                                               "43726561746564206279204f70656e4a5045472076657273696"
                                               "f6e20322e352e30ff90000a0000000002600001ff93c1"
                                               "ff4600c0087dd7c007f207001fc814007f2040044e7f04a7072"
                                               "0c01fe02201ff4002201ff80040033eaf0c1e74cad70b"
                                               "6c659c5b9da76f08f48d6ba26952b3c3ff0610c1ff4187a1ff4"
                                               "3088011edfb17aeafd99a743cdc6410476c47f04a7a69"
                                               "0c6470079efc8cf646eec275df0a0f03524f028af0f7e3f84bb"
                                               "0434c22be761fd7c3042e83a4240aef9463148bf84cd6"
                                               "46257a18852938106f1cb9d0c7abd42c74b3bfefbd616542052"
                                               "99927d7c7fe25013ff18919ff4621c0219bf1fefca1eb"
                                               "3ce9df223bae76d62c71b3170913b8f85f64840c2b9ac8593a8"
                                               "d1a8773e94b10b399f7d7fc036ae91b66cbccedda0d30"
                                               "3f700af77b78c625609428992118892e38299445ea9de74f0fb"
                                               "5f31723d4fbe12cce4dfcc1d2ace4c9e97e28889cdcee"
                                               "9035c4c1db844a168a290c6cb25b51bad5b3884b24e0508a3b0"
                                               "a35e71afc01c8ebcf876677c23c56a8422491f3c46837"
                                               "d328fa2be70c5007e3b0b436be464d793d832b2ece4b4def3b6"
                                               "726a00534056db38f895ab05b62fa97b9b95afb32a61d"
                                               "3591dda130c0f438a0deb715da1da16553a8f87d3357c27b222"
                                               "523298c1285706610f74b01ebce3624941efcb0d35c24"
                                               "b9b6ff7cb413074c728983ca745213450f877d820c1853e8b3b"
                                               "f361b4b664b9eefc5e265dc8bc0a2cb148653d8fb9b92"
                                               "12d9f25ccb86c18e395ad3f6a7c68fe9cc9e3ee4fcd59a89768"
                                               "4160fe9b0e62853f8cc3c391d1ca69bfbe70ce0786ced"
                                               "59fc61bb7323dae534166d891bf1e45dc364c8ac118008aaf67"
                                               "86d794f071e02caf1382224bb78d28c923fd8597ada91"
                                               "425f0fc61fe9cf0c4cf2c0efa08e17b1afffd9");

// A disc of 2047 on a field of 1000, 16 x 16, as unsigned samples of 16 bits in an irreversible
// JPEG 2000 stream, coded by OpenJPEG at a ratio of 2: each sample decodes within 90 of its value,
// and 44 lie past 2047, up to 2137. No word is negative.
const std::string DISC_WORDS =
    FromHex("ff4fff5100290000000000100000001000000000000000000000001000"
            "000010000000000000000000010f0101ff52000c000000010001040400"
            "00ff5c000b42882497d397d39762ff640025000143726561746564206279"
            "204f70656e4a5045472076657273696f6e20322e352e30ff90000a000000"
            "0000960001ff93cfd4f4115054af82e7abbce843c0c7992c459d33e9aa4b"
            "6b5b5beb38c9594698d8af5caf19e3f852e911bdf923e38d26802a0c7a66"
            "65c3c89bbc0c0e81d7d4bdc01f199803e331003a6818a99985c85ca21587"
            "8d45c6d18ecc835696002637a9167df21b17f6af04923928a714b4291575"
            "0da0725e0a6ab901d3761634567edb5011300b7bdc05a9ffd9");

std::vector<int> Disc()
{
  std::vector<int> samples;
  for (int y = 0; y < 16; y++)
  {
    for (int x = 0; x < 16; x++)
    {
      samples.push_back((2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15) < 100 ? 2047
                                                                                        : 1000);
    }
  }
  return samples;
}

std::vector<int> ToSigned(const std::string& words)
{
  std::vector<int> samples;
  for (size_t i = 0; i + 1 < words.size(); i += 2)
  {
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(words[i]) |
                                           static_cast<uint8_t>(words[i + 1]) << 8));
  }
  return samples;
}

const Texts EVERY_TARGET = {EXPLICIT,  IMPLICIT,      EXPLICIT_BIG,   RLE, JPEG_LS, JPEG_LOSSLESS,
                            JPEG_2000, JPEG_LS_LOSSY, JPEG_2000_LOSSY};

// A file in explicit VR little endian of 16 bits stored, made to say 12.
std::string WithTwelveBitsStored(std::string file)
{
  file = Replace(file, Element(BITS_STORED, "US", Words({16})),
                 Element(BITS_STORED, "US", Words({12})));
  return Replace(file, Element(HIGH_BIT, "US", Words({15})), Element(HIGH_BIT, "US", Words({11})));
}

// 16 x 16 samples of one value, of `size` bytes each.
std::string Frame(uint32_t value, size_t size)
{
  return Numbers(std::vector<uint32_t>(256, value), size);
}

// 16 x 16 samples of 16 bits, of which `bitsStored` count, in a fragment for each frame.
Instance Frames(const char* syntax, uint16_t bitsStored, const std::vector<std::string>& frames)
{
  Instance image(syntax);
  image.SetSize(16, 16)
      .SetBits(16, bitsStored)
      .Set(NUMBER_OF_FRAMES, "IS", std::to_string(frames.size()))
      .SetFragments(frames);
  return image;
}

// The pixels of a file in explicit VR little endian, where they are the last element.
std::string GetPixels(const std::string& file, size_t size)
{
  const size_t start = file.rfind(Header(PIXEL_DATA, "OW", size));
  return start == std::string::npos ? "" : file.substr(start + 12, size);
}
}  // namespace

// Readers of a new file cut a sample to Bits Stored, so a lossy codec's overshoot past white would
// turn black there: it becomes white instead, in every target. The decode callback keeps it.
TEST_F(ClampedSamples, AreTheNearestThatBitsStoredHoldsInEveryTarget)
{
  // A point transform makes a lossless JPEG stream lossy. Here it shifts each sample left by 4
  // bits, where the attributes then claim 12 of the 16, and the predictor's start moves from 2 ^ 15
  // to 2 ^ 11: 2304 in the stream comes out as 16 * (2304 + 2 ^ 11 - 2 ^ 15) mod 2 ^ 16 = 4096.
  std::string pointTransform = Transcode(
      Instance().SetSize(16, 16).SetBits(16, 16).SetPixels(Frame(2304, 2), "OW"), {JPEG_LOSSLESS});
  pointTransform[pointTransform.find("\xff\xda") + 9] = 4;
  pointTransform = Replace(pointTransform, Element(BITS_STORED, "US", Words({16})),
                           Element(BITS_STORED, "US", Words({12})));
  pointTransform = Replace(pointTransform, Element(HIGH_BIT, "US", Words({15})),
                           Element(HIGH_BIT, "US", Words({11})));
  Texts withLossyJpeg = EVERY_TARGET;
  withLossyJpeg.push_back(JPEG_EXTENDED);

  const struct
  {
    const char* name;
    std::string source;
    Texts targets;
    std::string clamped;
    std::string decoded;  // Empty where the decode callback takes no such samples
  } cases[] = {
      {"a point transform, 1 past 12 bits stored", pointTransform, withLossyJpeg, Frame(4095, 2),
       Frame(4096, 2)},
      {"lossy JPEG of 10 bits stored, 2 past them",
       Instance(JPEG_EXTENDED).SetSize(16, 16).SetBits(16, 10).SetFragments({LossyJpegFrame(1025)}),
       EVERY_TARGET, Frame(1023, 2), Frame(1025, 2)},
      {"lossy JPEG of 10 bits stored, half their range past them",
       Instance(JPEG_EXTENDED).SetSize(16, 16).SetBits(16, 10).SetFragments({LossyJpegFrame(1535)}),
       {EXPLICIT, JPEG_LS},
       Frame(1023, 2),
       Frame(1535, 2)},
      {"lossy JPEG 2000 of 11 bits stored, 1 past them",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(16, 11)
           .SetFragments({EmptyJpeg2000Frame(12, Wavelet::Irreversible)}),
       EVERY_TARGET, Frame(2047, 2), Frame(2048, 2)},
      {"lossy JPEG 2000 in 32 bits",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(32, 12)
           .SetFragments({EmptyJpeg2000Frame(13, Wavelet::Irreversible)}),
       {EXPLICIT, IMPLICIT, RLE},
       Frame(4095, 4),
       ""},
      {"lossy JPEG 2000 in 32 bits, signed and within them",
       Instance(JPEG_2000_LOSSY)
           .SetSize(16, 16)
           .SetBits(32, 12)
           .Set(PIXEL_REPRESENTATION, 1)
           .SetFragments({EmptyJpeg2000Frame(13, Wavelet::Irreversible, true)}),
       {EXPLICIT, RLE},
       Frame(0, 4),
       ""},
  };
  for (const auto& row : cases)
  {
    SCOPED_TRACE(row.name);
    if (!row.decoded.empty())
    {
      EXPECT_EQ(DecodePixels(row.source), row.decoded);
    }
    for (const std::string& target : row.targets)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(row.source, {target}), {EXPLICIT});
      EXPECT_EQ(GetPixels(answer, row.clamped.size()), row.clamped);
    }
  }
}

// Some encoders take signed words for unsigned ones, and no JPEG-LS stream carries a sign. Read
// with the sign of Pixel Representation, such a stream's coding error overshoots the range rather
// than wrapping around from one end to the other.
TEST_F(ClampedSamples, TakeTheirSignFromTheAttributesWhereTheStreamHasNone)
{
  const struct
  {
    const char* name;
    const char* syntax;
    std::string stream;
    int error;  // That the codec allows
  } cases[] = {
      {"JPEG-LS, near lossless", JPEG_LS_LOSSY, NEAR_LOSSLESS_WORDS, 2},
      {"JPEG 2000, irreversible", JPEG_2000_LOSSY, IRREVERSIBLE_WORDS, 4},
  };
  for (const auto& [name, syntax, stream, error] : cases)
  {
    SCOPED_TRACE(name);
    const std::string source = Instance(syntax)
                                   .SetSize(16, 16)
                                   .SetBits(16, 12)
                                   .Set(PIXEL_REPRESENTATION, 1)
                                   .SetFragments({stream});
    const std::vector<int> decoded = ToSigned(DecodePixels(source));
    const std::vector<int> pattern = Pattern();
    ASSERT_EQ(decoded.size(), pattern.size());
    std::vector<int> clamped;
    for (size_t i = 0; i < pattern.size(); i++)
    {
      EXPECT_LE(std::abs(decoded[i] - pattern[i]), error) << "sample " << i;
      clamped.push_back(std::clamp(decoded[i], -2048, 2047));
    }
    ASSERT_NE(clamped, decoded);

    for (const std::string& target : EVERY_TARGET)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
      EXPECT_EQ(ToSigned(GetPixels(answer, 512)), clamped);
    }
  }
}

// An unsigned stream of signed samples may also hold words of Bits Stored above zeros, as the
// file's words may be. None of its samples then has the top bit of a negative word, and the samples
// beyond Bits Stored are negative ones, which a cut to Bits Stored gives back.
TEST_F(ClampedSamples, KeepTheSignOfBitsStoredWhereNoWordIsNegative)
{
  // As in the first test, the point transform scales the samples by 16, and moves the start of
  // the prediction: 30913 comes out as 16 * (30913 + 2 ^ 11 - 2 ^ 15) mod 2 ^ 16 = 3088, which is
  // -1008 in 12 bits, and -1008 + 2 ^ 16 = 64528 in 16.
  std::string source = Transcode(
      Instance().SetSize(16, 16).SetBits(16, 16).SetPixels(Frame(30913, 2), "OW"), {JPEG_LOSSLESS});
  source[source.find("\xff\xda") + 9] = 4;
  source = Replace(WithTwelveBitsStored(source), Element(PIXEL_REPRESENTATION, "US", Words({0})),
                   Element(PIXEL_REPRESENTATION, "US", Words({1})));

  EXPECT_EQ(DecodePixels(source), Frame(64528, 2));
  for (const std::string& target : EVERY_TARGET)
  {
    SCOPED_TRACE(target);
    const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
    EXPECT_EQ(GetPixels(answer, 512), Frame(64528, 2));
  }
}

// One encoder wrote all the frames of an image, so where one frame's words show the sign's fill,
// the words of the others have it too: past 2047, a sample of theirs is a coding error's, not a
// negative one of Bits Stored alone. Where no frame shows it, such a sample is still cut there.
TEST_F(ClampedSamples, TakeTheSignFillOfTheirWordsFromAnyFrame)
{
  const struct
  {
    const char* name;
    std::vector<std::string> frames;
    bool isSignFilled;
  } cases[] = {
      {"the proof in the first frame", {IRREVERSIBLE_WORDS, DISC_WORDS, DISC_WORDS}, true},
      {"the proof in the last frame", {DISC_WORDS, DISC_WORDS, IRREVERSIBLE_WORDS}, true},
      {"no proof, one frame", {DISC_WORDS}, false},
      {"no proof, two frames", {DISC_WORDS, DISC_WORDS}, false},
  };
  for (const auto& [name, frames, isSignFilled] : cases)
  {
    SCOPED_TRACE(name);
    const std::string source = Frames(JPEG_2000_LOSSY, 12, frames).Set(PIXEL_REPRESENTATION, 1);
    std::vector<int> clamped;
    for (uint32_t i = 0; i < frames.size(); i++)
    {
      SCOPED_TRACE(i);
      const bool isDisc = frames[i] == DISC_WORDS;
      const std::vector<int> decoded = ToSigned(DecodePixels(source, i));
      const std::vector<int> picture = isDisc ? Disc() : Pattern();
      ASSERT_EQ(decoded.size(), picture.size());
      for (size_t j = 0; j < picture.size(); j++)
      {
        const int value = isSignFilled || decoded[j] >= 0 ? decoded[j] : decoded[j] + 4096;
        EXPECT_LE(std::abs(value - picture[j]), isDisc ? 90 : 4) << "sample " << j;
        clamped.push_back(std::clamp(decoded[j], -2048, 2047));
      }
      EXPECT_EQ(std::any_of(decoded.begin(), decoded.end(), [](int v) { return v < 0; }),
                !isDisc || !isSignFilled);
    }

    for (const std::string& target : EVERY_TARGET)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
      EXPECT_EQ(ToSigned(GetPixels(answer, 2 * clamped.size())), clamped);
    }
  }
}

// A reversible JPEG 2000 stream is lossy where rate control cut it short, which only the file
// tells: its samples are then clamped as a coding error's. Without that word from the file, or in
// a lossless syntax, the bits above Bits Stored are none of the picture's, and are dropped.
TEST_F(ClampedSamples, FollowTheFileWhereTheStreamCarriesNoMarkOfLoss)
{
  const std::string stream = EmptyJpeg2000Frame(13, Wavelet::Reversible);  // 4096 everywhere
  const auto image = [&](const char* syntax)
  { return Instance(syntax).SetSize(16, 16).SetBits(16, 12).SetFragments({stream}); };
  const struct
  {
    const char* name;
    std::string source;
    std::string decoded;
    std::string written;
  } cases[] = {
      {"lossy syntax, compressed with loss",
       image(JPEG_2000_LOSSY).Set(LOSSY_COMPRESSION, "CS", "01"), Frame(4096, 2), Frame(4095, 2)},
      {"lossy syntax, no word of loss", image(JPEG_2000_LOSSY), Frame(0, 2), Frame(0, 2)},
      {"lossy syntax, compressed without loss",
       image(JPEG_2000_LOSSY).Set(LOSSY_COMPRESSION, "CS", "00"), Frame(0, 2), Frame(0, 2)},
      {"lossless syntax, compressed with loss before",
       image(JPEG_2000).Set(LOSSY_COMPRESSION, "CS", "01"), Frame(0, 2), Frame(0, 2)},
      // The writer of this syntax marks it lossy, though its stream has no error allowed.
      {"JPEG-LS without loss, in a lossy syntax, compressed with loss",
       WithTwelveBitsStored(
           Transcode(Instance().SetSize(16, 16).SetBits(16, 16).SetPixels(Frame(4196, 2), "OW"),
                     {JPEG_LS_LOSSY})),
       Frame(100, 2), Frame(100, 2)},
  };
  for (const auto& [name, source, decoded, written] : cases)
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(DecodePixels(source), decoded);
    for (const std::string& target : EVERY_TARGET)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
      EXPECT_EQ(GetPixels(answer, written.size()), written);
    }
  }
}

// In a stream of one bit more than Bits Stored, a word that holds Bits Stored alone sets the top
// bit too, a step past -1: 2048 is 0 in 11 bits. Only a word beyond the reach of such a word and a
// coding error, as 4000 is, shows words filled with the sign; 1500 is then a coding error's
// overshoot, and otherwise -548. Each stream is lossy JPEG of 12 bits whose samples are all one
// value.
TEST_F(ClampedSamples, ShowTheSignFillOnlyBeyondTheReachOfBitsStoredAlone)
{
  const struct
  {
    const char* name;
    std::vector<int> values;
    std::vector<int> decoded;
    std::vector<int> written;
  } cases[] = {
      {"a step past -1, first", {2048, 1500}, {0, -548}, {0, -548}},
      {"a step past -1, last", {1500, 2048}, {-548, 0}, {-548, 0}},
      {"sign-filled, first", {4000, 1500}, {-96, 1500}, {-96, 1023}},
      {"sign-filled, last", {1500, 4000}, {1500, -96}, {1023, -96}},
  };
  for (const auto& [name, values, decoded, written] : cases)
  {
    SCOPED_TRACE(name);
    std::vector<std::string> frames;
    std::string allWritten;
    for (size_t i = 0; i < values.size(); i++)
    {
      frames.push_back(LossyJpegFrame(values[i]));
      allWritten += Frame(static_cast<uint32_t>(written[i]), 2);
    }
    const std::string source = Frames(JPEG_EXTENDED, 11, frames).Set(PIXEL_REPRESENTATION, 1);
    for (uint32_t i = 0; i < frames.size(); i++)
    {
      EXPECT_EQ(DecodePixels(source, i), Frame(static_cast<uint32_t>(decoded[i]), 2))
          << "frame " << i;
    }
    for (const std::string& target : EVERY_TARGET)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
      EXPECT_EQ(GetPixels(answer, allWritten.size()), allWritten);
    }
  }
}

// Nor does a reversible JPEG 2000 frame carry a mark where rate control cut it short, but a frame
// of the same image that lost precision by its own marks shows that the image was compressed with
// loss, as the file's word would. An image whose frames are all reversible and unmarked is
// lossless, without that word, and the bits above Bits Stored are dropped.
TEST_F(ClampedSamples, FollowAnyFrameThatLostPrecision)
{
  const std::string reversible = EmptyJpeg2000Frame(13, Wavelet::Reversible);  // 4096 everywhere
  const std::string irreversible = EmptyJpeg2000Frame(13, Wavelet::Irreversible);
  const struct
  {
    const char* name;
    const char* syntax;
    std::vector<std::string> frames;
    uint32_t decoded;
    uint32_t written;
  } cases[] = {
      {"the lossy frame first",
       JPEG_2000_LOSSY,
       {irreversible, reversible, reversible},
       4096,
       4095},
      {"the lossy frame last", JPEG_2000_LOSSY, {reversible, reversible, irreversible}, 4096, 4095},
      {"no lossy frame", JPEG_2000_LOSSY, {reversible, reversible}, 0, 0},
      {"no lossy frame, lossless syntax", JPEG_2000, {reversible, reversible}, 0, 0},
  };
  for (const auto& [name, syntax, frames, decoded, written] : cases)
  {
    SCOPED_TRACE(name);
    const std::string source = Frames(syntax, 12, frames);
    std::string allWritten;
    for (uint32_t i = 0; i < frames.size(); i++)
    {
      EXPECT_EQ(DecodePixels(source, i), Frame(decoded, 2)) << "frame " << i;
      allWritten += Frame(written, 2);
    }
    for (const std::string& target : EVERY_TARGET)
    {
      SCOPED_TRACE(target);
      const std::string answer = Transcode(Transcode(source, {target}), {EXPLICIT});
      EXPECT_EQ(GetPixels(answer, allWritten.size()), allWritten);
    }
  }
}

// No coding error strays by half the range of Bits Stored: such samples have more bits than the
// attributes say, and cutting or clamping them would both give a wrong picture. Neither callback
// gives them.
TEST_F(ClampedSamples, AreRefusedWhereTheStreamPlainlyHasMoreBits)
{
  const auto image = [](const char* syntax, const std::string& stream)
  { return Instance(syntax).SetSize(16, 16).SetBits(16, 12).SetFragments({stream}); };
  const struct
  {
    const char* name;
    std::string source;
  } cases[] = {
      {"lossy JPEG of 10 bits stored, 513 past them", Instance(JPEG_EXTENDED)
                                                          .SetSize(16, 16)
                                                          .SetBits(16, 10)
                                                          .SetFragments({LossyJpegFrame(1536)})},
      // 1536 is 1025 past 511 if the words are filled with the sign, and 513 past -1 (1023) if they
      // hold Bits Stored alone.
      {"signed by the attributes, too far for either reading",
       Instance(JPEG_EXTENDED)
           .SetSize(16, 16)
           .SetBits(16, 10)
           .Set(PIXEL_REPRESENTATION, 1)
           .SetFragments({LossyJpegFrame(1536)})},
      {"lossy JPEG 2000 of 12 bits stored, 16 bits in the stream",
       image(JPEG_2000_LOSSY, EmptyJpeg2000Frame(16, Wavelet::Irreversible))},
      {"signed by the attributes only",
       image(JPEG_2000_LOSSY, EmptyJpeg2000Frame(16, Wavelet::Irreversible))
           .Set(PIXEL_REPRESENTATION, 1)},
      {"lossy by the file only", image(JPEG_2000_LOSSY, EmptyJpeg2000Frame(16, Wavelet::Reversible))
                                     .Set(LOSSY_COMPRESSION, "CS", "01")},
  };
  const auto refusal = testing::HasSubstr("Lossy samples lie too far beyond Bits Stored");
  for (const auto& [name, source] : cases)
  {
    SCOPED_TRACE(name);
    EXPECT_THAT(FailToDecode(source), testing::Contains(refusal));
    for (const char* target : {EXPLICIT, RLE, JPEG_2000})
    {
      SCOPED_TRACE(target);
      EXPECT_THAT(FailToTranscode(source, {target}),
                  testing::ElementsAre(
                      refusal, "INFO Cannot transcode image using GDCM: Not implemented yet"));
    }
  }
}
}  // namespace Tessark::Testing
