#pragma once

#include "Sources/DicomFormat/DicomMap.h"
#include "Tests/Support/Files.h"
#include "Tests/Support/ParseJson.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Tessark::Testing
{
using Texts = std::map<DicomTag, std::string>;

// A map of strings. The changes replace the texts of the same tag.
inline std::unique_ptr<DicomMap> MakeMap(const Texts& texts, Texts changes = {})
{
  changes.insert(texts.begin(), texts.end());
  auto map = std::make_unique<DicomMap>();
  for (const auto& [tag, text] : changes)
  {
    map->SetValue(tag, text, false);
  }
  return map;
}

// The whole map on one line, as in "0008,0016 null; 0010,0020=P1; 7fe0,0010 binary=ab".
inline std::string Describe(const DicomMap& map)
{
  std::set<DicomTag> tags;
  map.GetTags(tags);
  std::string text;
  for (const DicomTag& tag : tags)
  {
    const DicomValue& value = map.GetValue(tag);
    text += (text.empty() ? "" : "; ") + tag.Format();
    if (value.IsNull() || value.IsSequence())
    {
      text += value.IsNull() ? " null" : " sequence";
    }
    else
    {
      text += (value.IsBinary() ? " binary=" : "=") + value.GetContent();
    }
  }
  return text;
}

// What pydicom finds in its samples, by file name. The subject is "layout" or "pixels".
inline Json::Value AskPydicom(const std::string& subject)
{
  return ParseJson(
      RunPython("Sources/DicomFormat/describe_samples.py", {subject, GetSamplePath("")}));
}
}  // namespace Tessark::Testing
