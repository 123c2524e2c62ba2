/*
 * Translates the manufacturer names used in the configuration file to values and back. Current
 * names and obsolete ones live in separate tables: both are read, but only current ones are
 * written, so a value read from an obsolete name is written back under its replacement.
 */
#include "Sources/Enumerations.h"
#include "Sources/Logging.h"
#include "Sources/NameTable.h"

namespace Tessark
{
namespace
{
constexpr Named<ModalityManufacturer> MANUFACTURERS[] = {
    {ModalityManufacturer_Generic, "Generic"},
    {ModalityManufacturer_GenericNoWildcardInDates, "GenericNoWildcardInDates"},
    {ModalityManufacturer_GenericNoUniversalWildcard, "GenericNoUniversalWildcard"},
    {ModalityManufacturer_Vitrea, "Vitrea"},
    {ModalityManufacturer_GE, "GE"},
    {ModalityManufacturer_SiemensSyngoCT, "SiemensSyngoCT"},
};

// Each value used here also needs a row in MANUFACTURERS, because the warning below prints its
// current name.
constexpr Named<ModalityManufacturer> OBSOLETE_MANUFACTURERS[] = {
    {ModalityManufacturer_GenericNoWildcardInDates, "AgfaImpax"},
    {ModalityManufacturer_GenericNoWildcardInDates, "SyngoVia"},
    {ModalityManufacturer_Generic, "EFilm2"},
    {ModalityManufacturer_Generic, "MedInria"},
    {ModalityManufacturer_Generic, "ClearCanvas"},
    {ModalityManufacturer_Generic, "Dcm4Chee"},
};
}  // namespace

const char* EnumerationToString(ModalityManufacturer manufacturer)
{
  return NameOf(MANUFACTURERS, manufacturer);
}

ModalityManufacturer StringToModalityManufacturer(const std::string& text)
{
  if (const auto manufacturer = LookupValue(MANUFACTURERS, text))
  {
    return *manufacturer;
  }
  // Reached only when no current name matches. "SyngoVia", for example, logs a warning that
  // suggests "GenericNoWildcardInDates" and returns that value.
  if (const auto replacement = LookupValue(OBSOLETE_MANUFACTURERS, text))
  {
    LOG(WARNING) << "The \"" << text
                 << "\" manufacturer is now obsolete. To guarantee compatibility with future "
                    "Tessark releases, you should replace it by \""
                 << EnumerationToString(*replacement) << "\" in your configuration file.";
    return *replacement;
  }
  throw TessarkException(ErrorCode_ParameterOutOfRange,
                         "Unknown modality manufacturer: \"" + text + "\"");
}
}  // namespace Tessark
