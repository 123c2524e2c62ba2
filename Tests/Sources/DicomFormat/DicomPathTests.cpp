/*
 * Checks how DicomPath parses, formats, builds and matches paths: a row of prefix steps, each a
 * tag with an index or a [*] wildcard, and then a final tag without an index. Parse accepts
 * several spellings and Format gives back one, so the tests compare formatted text. A faulty step
 * and an unreadable tag raise different error codes. Where a text has two faults, the expected
 * message also fixes the order of the checks.
 */
#include "Sources/DicomFormat/DicomPath.h"
#include "Tests/Support/ExpectRaises.h"

using namespace Tessark;

TEST(DicomPath, ParsesEverySpellingIntoOneForm)
{
  // A sign is accepted, so -0 becomes 0. The last index, 2147483647, is the largest that fits, and
  // the next test refuses 2147483648.
  const std::pair<const char*, const char*> cases[] = {
      {"0010,0010", "(0010,0010)"},
      {"(7FE0-0010)", "(7fe0,0010)"},
      {" (0008,1140) [ +2 ] . 00081155 ", "(0008,1140)[2].(0008,1155)"},
      {"00010001[ * ].00020002[-0].00030003[2147483647].00040004",
       "(0001,0001)[*].(0002,0002)[0].(0003,0003)[2147483647].(0004,0004)"},
  };
  for (const auto& [text, formatted] : cases)
  {
    EXPECT_EQ(DicomPath::Parse(text).Format(), formatted);
  }
}

TEST(DicomPath, SaysWhatIsWrongWithAStep)
{
  const std::pair<std::string, const char*> cases[] = {
      {"(0008,1140)", "Parent path doesn't contain an index"},
      {" [0]", "Parent path doesn't contain a tag"},
      {"(0008,1140)[", "Parent path doesn't contain the end of the index"},
      {"Keyword[0", "Parent path doesn't contain the end of the index"},
      {"(0008,1140)[ -1 ]", "Negative index in parent path: -1"},
      {"(0008,1140)[ x ] ", "Not a valid index in parent path: [x ]"},
      {"(0008,1140)[]", "Not a valid index in parent path: []"},
      {"(0008,1140)[2147483648]", "Not a valid index in parent path: [2147483648]"},
  };
  for (const auto& fault : cases)
  {
    SCOPED_TRACE(fault.first);
    // The suffix turns each text into a prefix step. Keyword[0 shows that the brackets are checked
    // before the tag, since the missing end is reported and not the unknown name.
    EXPECT_RAISES(DicomPath::Parse(fault.first + ".(0008,1155)"), ErrorCode_ParameterOutOfRange,
                  fault.second);
  }
}

TEST(DicomPath, SaysWhichTagIsWrong)
{
  // The final tag is parsed first: PatientName is reported although the step before it lacks an
  // index. Within a step the tag comes before the value of the index, so (0008) is reported and
  // not [x].
  const std::pair<const char*, const char*> cases[] = {
      {"", "Cannot parse tag without DCMTK: "},
      {"(", "Cannot parse tag without DCMTK: ("},
      {"()", "Cannot parse tag: ()"},
      {"no index.PatientName", "Cannot parse tag without DCMTK: PatientName"},
      {"(0008)[x].00081155", "Cannot parse tag: (0008)"},
  };
  for (const auto& fault : cases)
  {
    EXPECT_RAISES(DicomPath::Parse(fault.first), ErrorCode_UnknownDicomTag, fault.second);
  }
}

TEST(DicomPath, IsBuiltFromTheOutermostStepInwards)
{
  const char* expected = "(0001,0001)[5].(0002,0002)[6].(0003,0003)[7].(0004,0004)";
  EXPECT_EQ(DicomPath({1, 1}, 5, {2, 2}, 6, {3, 3}, 7, {4, 4}).Format(), expected);

  const std::vector<DicomTag> tags = {{1, 1}, {2, 2}, {3, 3}};
  EXPECT_EQ(DicomPath(tags, {5, 6, 7}, {4, 4}).Format(), expected);
  // Each prefix tag needs its own index, so three tags with two indexes are refused.
  EXPECT_RAISES(DicomPath(tags, {5, 6}, {4, 4}), ErrorCode_ParameterOutOfRange);
}

TEST(DicomPath, AUniversalStepHasNoIndexUntilItIsGivenOne)
{
  DicomPath path({1, 1}, 5, {3, 3});
  // The new step goes to the end of the prefix but before the final tag, which gives
  // (0001,0001)[5].(0002,0002)[*].(0003,0003).
  path.AddUniversalTagToPrefix({2, 2});
  EXPECT_EQ(path.GetPrefixLength(), 2u);
  EXPECT_EQ(path.GetFinalTag(), DicomTag(3, 3));
  EXPECT_TRUE(path.IsPrefixUniversal(1));
  EXPECT_EQ(path.GetPrefixTag(1), DicomTag(2, 2));
  EXPECT_RAISES(path.GetPrefixIndex(1), ErrorCode_BadSequenceOfCalls);
  // A wildcard may stand in the pattern but not in the path that is compared with it.
  EXPECT_RAISES(DicomPath::IsMatch(path, path), ErrorCode_BadParameterType);

  path.SetPrefixIndex(1, 4);
  EXPECT_FALSE(path.HasUniversal());
  EXPECT_EQ(path.GetPrefixIndex(1), 4u);
  EXPECT_RAISES(path.GetPrefixTag(2), ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(path.SetPrefixIndex(2, 0), ErrorCode_ParameterOutOfRange);
}

TEST(DicomPath, APatternMatchesItsAttributeAndAllInsideIt)
{
  const std::pair<const char*, bool> patterns[] = {
      {"00010001", true},
      {"00010001[5].00020002", true},
      {"00010001[*].00020002[6].00030003", true},
      {"00030003", false},
      {"00010001[4].00020002", false},
      {"00090009[*].00020002", false},
      {"00010001[5].00020002[*].00090009", false},
      {"00010001[5].00020002[6].00030003[*].00030003", false},
  };
  for (const auto& [pattern, isMatch] : patterns)
  {
    // The attribute is (0001,0001)[5].(0002,0002)[6].(0003,0003), compared from the outermost
    // step. 00010001 matches because the attribute lies inside it, 00030003 fails at the first
    // step, and the last pattern fails because it goes deeper than the attribute.
    EXPECT_EQ(DicomPath::IsMatch(DicomPath::Parse(pattern), {{1, 1}, {2, 2}}, {5, 6}, {3, 3}),
              isMatch)
        << pattern;
  }
}
