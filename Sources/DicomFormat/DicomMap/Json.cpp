#include "Sources/DicomFormat/DicomMap.h"
#include "Sources/FormatReal.h"
#include "Sources/TessarkException.h"
#include "Sources/Toolbox.h"

#include <optional>
#include <utility>

namespace Tessark
{
namespace
{
void Require(bool condition, ErrorCode error)
{
  if (!condition)
  {
    throw TessarkException(error);
  }
}

DicomTag ParseMemberName(const std::string& name, ErrorCode error)
{
  DicomTag tag(0, 0);
  Require(DicomTag::ParseHexadecimal(tag, name.c_str()), error);
  return tag;
}

std::string FormatPersonName(const Json::Value& name)
{
  const Json::Value& alphabetic = name["Alphabetic"];
  const Json::Value& ideographic = name["Ideographic"];
  const Json::Value& phonetic = name["Phonetic"];

  std::string text = alphabetic.isString() ? alphabetic.asString() : "";
  if (ideographic.isString())
  {
    text += "=" + ideographic.asString();
  }
  if (phonetic.isString())
  {
    text += (ideographic.isString() ? "=" : "==") + phonetic.asString();
  }
  return text;
}

std::string FormatDicomWebItem(const Json::Value& item)
{
  switch (item.type())
  {
    case Json::intValue:
    case Json::uintValue:
    case Json::stringValue:
      return item.asString();

    case Json::realValue:
      return FormatReal(item.asDouble());

    case Json::objectValue:
      return FormatPersonName(item);

    default:
      return "";
  }
}

// Nothing if the items have no text form, like those of a sequence.
std::optional<std::string> JoinDicomWebItems(const Json::Value& items, ValueRepresentation vr)
{
  std::string text;
  const char* separator = "";
  for (const Json::Value& item : items)
  {
    if (item.isObject() && vr != ValueRepresentation_PersonName)
    {
      return std::nullopt;
    }
    text += separator + FormatDicomWebItem(item);
    separator = "\\";
  }
  return text;
}

void StoreDicomWebElement(DicomMap& map, const DicomTag& tag, const Json::Value& element)
{
  Require(element.isObject() && element["vr"].isString(), ErrorCode_BadFileFormat);
  const ValueRepresentation vr = StringToValueRepresentation(element["vr"].asString(), false);

  if (element.isMember("InlineBinary"))
  {
    if (const Json::Value& base64 = element["InlineBinary"]; base64.isString())
    {
      std::string bytes;
      Toolbox::DecodeBase64(bytes, base64.asString());
      map.SetValue(tag, std::move(bytes), true);
    }
  }
  else if (!element.isMember("Value"))
  {
    map.SetValue(tag, "", false);
  }
  else if (const Json::Value& items = element["Value"]; items.isArray())
  {
    if (std::optional<std::string> text = JoinDicomWebItems(items, vr))
    {
      map.SetValue(tag, std::move(*text), false);
    }
  }
}
}  // namespace

void DicomMap::Serialize(Json::Value& target) const
{
  target = Json::objectValue;
  for (const auto& [tag, value] : content_)
  {
    value->Serialize(target[tag.Format()]);
  }
}

void DicomMap::Unserialize(const Json::Value& source)
{
  Clear();
  Require(source.isObject(), ErrorCode_BadFileFormat);
  for (const std::string& name : source.getMemberNames())
  {
    const DicomTag tag = ParseMemberName(name, ErrorCode_BadFileFormat);
    Require(!HasTag(tag), ErrorCode_BadFileFormat);

    auto value = std::make_unique<DicomValue>();
    value->Unserialize(source[name]);
    SetValueInternal(tag.GetGroup(), tag.GetElement(), std::move(value));
  }
}

void DicomMap::FromDicomAsJson(const Json::Value& dicomAsJson, bool append, bool parseSequences)
{
  Require(dicomAsJson.isObject(), ErrorCode_BadFileFormat);
  if (!append)
  {
    Clear();
  }
  for (const std::string& name : dicomAsJson.getMemberNames())
  {
    const DicomTag tag = ParseMemberName(name, ErrorCode_CorruptedFile);
    const Json::Value& member = dicomAsJson[name];
    Require(member.isObject() && member["Type"].isString() && member.isMember("Value"),
            ErrorCode_CorruptedFile);

    const std::string type = member["Type"].asString();
    const Json::Value& value = member["Value"];
    if (type == "String")
    {
      Require(value.isString(), ErrorCode_CorruptedFile);
      SetValue(tag, value.asString(), false);
    }
    else if (type == "Sequence" && parseSequences)
    {
      Require(value.isArray(), ErrorCode_CorruptedFile);
      SetSequenceValue(tag, value);
    }
  }
}

void DicomMap::FromDicomWeb(const Json::Value& source)
{
  Clear();
  Require(source.isObject(), ErrorCode_BadFileFormat);
  for (const std::string& name : source.getMemberNames())
  {
    StoreDicomWebElement(*this, ParseMemberName(name, ErrorCode_BadFileFormat), source[name]);
  }
}
}  // namespace Tessark
