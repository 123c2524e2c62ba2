#pragma once

#include "Plugins/TessarkCPlugin.h"
#include "Tests/Host/SubstituteHost.h"

#include <json/value.h>

#include <map>
#include <string>

namespace Tessark::Testing
{
// Adds to a host the services for files, DICOM instances and queries. The host has no DICOM parser:
// to it a DICOM file is a JSON object, in which "RemoteAet" and "TransferSyntax" are texts and
// "Frames" is an array of texts, each a row of 8-bit pixels. A query matches a file that has all
// of its members.
//
// A conversion to JSON answers {"Tags": the file}, with the options it was given beside it; so does
// CreateDicom. `files` holds the readable paths and the identifiers of stored instances.
void ServeDicom(SubstituteHost& host, const std::map<std::string, std::string>& files);

// A handle that is valid as long as `query`.
const TessarkPluginWorklistQuery* AsWorklistQuery(const Json::Value& query);
}  // namespace Tessark::Testing
