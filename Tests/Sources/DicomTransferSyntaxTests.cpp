/*
 * Checks the table of transfer syntaxes in both directions, from value to UID and back, along with
 * the retired status of each entry. It also pins what happens to UIDs and numbers outside the
 * table.
 */
#include "Sources/DicomTransferSyntax.h"
#include "Tests/Support/ExpectRaises.h"

namespace Tessark
{
namespace
{
TEST(DicomTransferSyntax, EachHasAUidOfItsOwnAndAStatus)
{
  // The set starts with a number that is no syntax, so the count would be 49 if the call did not
  // clear it.
  std::set<DicomTransferSyntax> all = {static_cast<DicomTransferSyntax>(48)};
  GetAllDicomTransferSyntaxes(all);
  ASSERT_EQ(all.size(), 48u);

  std::string retired;
  for (DicomTransferSyntax syntax : all)
  {
    const std::string uid = GetTransferSyntaxUid(syntax);
    // Two syntaxes that shared a UID could not both come back from it.
    EXPECT_EQ(GetTransferSyntax(uid), syntax);
    if (IsRetiredTransferSyntax(syntax))
    {
      // Leaves "4.52" of "1.2.840.10008.1.2.4.52". The bare UID "1.2.840.10008.1.2" is shorter
      // than the prefix and would make substr throw, but it is not retired.
      retired += uid.substr(std::string("1.2.840.10008.1.2.").size()) + " ";
    }
  }
  EXPECT_EQ(retired,
            "4.52 4.53 4.54 4.55 4.56 4.58 4.59 4.60 4.61 4.62 4.63 4.64 4.65 4.66 6.1 6.2 ");
  EXPECT_STREQ(GetTransferSyntaxUid(DicomTransferSyntax_JPEG2000), "1.2.840.10008.1.2.4.91");
}

TEST(DicomTransferSyntax, RefusesPaddedUidsAndUnknownValues)
{
  for (char padding : {' ', '\0'})
  {
    DicomTransferSyntax syntax = DicomTransferSyntax_XML;
    EXPECT_FALSE(LookupTransferSyntax(syntax, std::string("1.2.840.10008.1.2") + padding));
    // A failed lookup leaves the caller's value alone.
    EXPECT_EQ(syntax, DicomTransferSyntax_XML);
  }
  EXPECT_RAISES(GetTransferSyntaxUid(static_cast<DicomTransferSyntax>(48)),
                ErrorCode_ParameterOutOfRange);
  EXPECT_RAISES(IsRetiredTransferSyntax(static_cast<DicomTransferSyntax>(-1)),
                ErrorCode_ParameterOutOfRange);
}
}  // namespace
}  // namespace Tessark
