/*
 * Answers the host's DICOM services with JSON in place of real DICOM: a file is a JSON object of
 * tags, and its frames are strings in a "Frames" array. Handlers parse the plugin's buffer, work
 * on the JSON, and hand results back as buffers, texts, images or handles made with the ledger.
 * Instances and matchers enter the ledger in a create call and are taken out in a free call,
 * whereas a worklist query is a bare pointer to the caller's JSON. Handlers refer to the ledger,
 * which must outlive them.
 */
#include "Tests/Host/DicomServices.h"

#include "Tests/Host/ImageServices.h"
#include "Tests/Host/ParseOrRefuse.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Tessark::Testing
{
namespace
{
struct Instance
{
  // Const matters: reading an absent tag through a const value gives null, where a mutable one
  // would insert it.
  const Json::Value tags;
};

struct Matcher
{
  const Json::Value query;
};

const Json::Value& GetQuery(const TessarkPluginWorklistQuery* handle)
{
  return *reinterpret_cast<const Json::Value*>(handle);
}

Json::Value Parse(const void* data, uint32_t size)
{
  return ParseOrRefuse(ViewOf(data, size));
}

// Keeps the tags apart from members that callers add beside them: {"PatientID": "1"} becomes
// {"Tags": {"PatientID": "1"}}, and a later "Flags" cannot overwrite a tag.
Json::Value Wrap(const Json::Value& tags)
{
  Json::Value wrapped;
  wrapped["Tags"] = tags;
  return wrapped;
}

std::string GetFrame(const Json::Value& tags, uint32_t index)
{
  // An absent "Frames" is null and has size 0, so every index is refused; with two frames, 0 and 1
  // pass and 2 is out of range.
  if (index >= tags["Frames"].size())
  {
    throw Refusal{TessarkPluginErrorCode_ParameterOutOfRange};
  }
  return tags["Frames"][index].asString();
}

// The bytes of the frame become a single row of gray pixels: "abc" gives an image 3 wide and 1
// high with the values 97, 98 and 99.
TessarkPluginImage* DecodeFrame(Ledger& ledger, const Json::Value& tags, uint32_t index)
{
  const std::string row = GetFrame(tags, index);
  return NewImage(ledger,
                  {TessarkPluginPixelFormat_Grayscale8, static_cast<uint32_t>(row.size()), 1, row});
}

// Compares only the names in the query, by exact equality: {"Modality": "CT"} matches tags with
// that value, whatever else they hold. An empty query matches everything, and a null in the query
// matches an absent tag.
bool Matches(const Json::Value& query, const Json::Value& tags)
{
  const Json::Value::Members names = query.getMemberNames();
  return std::all_of(names.begin(), names.end(),
                     [&](const std::string& name) { return query[name] == tags[name]; });
}

void ServeFiles(ServiceTable& services, Ledger& ledger,
                const std::map<std::string, std::string>& files)
{
  // The map is copied into the closure, so the caller's may go away after registration. Paths and
  // instance identifiers are looked up in the same map.
  const auto read = [&ledger, files](const char* name)
  {
    if (files.count(name) == 0)
    {
      throw Refusal{TessarkPluginErrorCode_UnknownResource};
    }
    return ledger.NewBuffer(files.at(name));
  };
  services.Serve<_TessarkPluginReadFile>(_TessarkPluginService_ReadFile,
                                         [read](const auto& p) { *p.target = read(p.path); });
  services.Serve<_TessarkPluginGetDicomForInstance>(_TessarkPluginService_GetDicomForInstance,
                                                    [read](const auto& p)
                                                    { *p.target = read(p.instanceId); });
}

void ServeConversions(ServiceTable& services, Ledger& ledger)
{
  services.Serve<_TessarkPluginCreateDicom>(_TessarkPluginService_CreateDicom,
                                            [&ledger](const auto& p)
                                            {
                                              // Frames go beside "Tags", at the top level where
                                              // GetFrame looks, so the buffer can be handed
                                              // straight to the decoding service.
                                              Json::Value file = Wrap(ParseOrRefuse(p.json));
                                              file["Flags"] = static_cast<int>(p.flags);
                                              // Without pixel data no "Frames" is added, and
                                              // decoding frame 0 of the result is refused.
                                              if (p.pixelData != nullptr)
                                              {
                                                file["Frames"].append(
                                                    CopyImage(ledger, p.pixelData).pixels);
                                              }
                                              *p.target = ledger.NewBuffer(file.toStyledString());
                                            });
  services.Serve<_TessarkPluginDicomToJson>(_TessarkPluginService_DicomBufferToJson,
                                            [&ledger](const auto& p)
                                            {
                                              Json::Value json = Wrap(Parse(p.buffer, p.size));
                                              json["Format"] = static_cast<int>(p.format);
                                              json["Flags"] = static_cast<int>(p.flags);
                                              json["MaxStringLength"] = p.maxStringLength;
                                              *p.result = ledger.NewText(json.toStyledString());
                                            });
  services.Serve<_TessarkPluginCreateImage>(
      _TessarkPluginService_DecodeDicomImage, [&ledger](const auto& p)
      { *p.target = DecodeFrame(ledger, Parse(p.constBuffer, p.bufferSize), p.frameIndex); });
}

void ServeInstanceHandles(ServiceTable& services, Ledger& ledger)
{
  for (const auto service :
       {_TessarkPluginService_CreateDicomInstance, _TessarkPluginService_TranscodeDicomInstance})
  {
    services.Serve<_TessarkPluginCreateDicomInstance>(
        service,
        [&ledger, service](const auto& p)
        {
          Json::Value tags = Parse(p.buffer, p.size);
          // Creation leaves any syntax that the buffer names; transcoding overwrites that one tag
          // and keeps the frames as they are.
          if (service == _TessarkPluginService_TranscodeDicomInstance)
          {
            tags["TransferSyntax"] = p.transferSyntax;
          }
          *p.target = ledger.Add<TessarkPluginDicomInstance>(
              "DICOM instance", std::make_shared<Instance>(Instance{tags}));
        });
  }
  services.Serve<_TessarkPluginFreeDicomInstance>(_TessarkPluginService_FreeDicomInstance,
                                                  [&ledger](const auto& p)
                                                  { ledger.Take<Instance>(p.dicom); });
}

void ServeInstanceContent(ServiceTable& services, Ledger& ledger)
{
  using Access = _TessarkPluginAccessDicomInstance;
  using Access2 = _TessarkPluginAccessDicomInstance2;
  // The explicit return type keeps this a reference into the stored instance. Returning a copy
  // would leave the pointer to the remote AET below dangling.
  const auto tags = [&ledger](const auto& p) -> const Json::Value&
  { return ledger.Get<Instance>(p.instance).tags; };

  services.Serve<Access>(_TessarkPluginService_GetInstanceRemoteAet,
                         [tags](const auto& p)
                         {
                           // The string stays inside the instance, so it lasts no longer than the
                           // handle. An absent or non-string value is answered with a null
                           // pointer.
                           const Json::Value& aet = tags(p)["RemoteAet"];
                           *p.resultString = aet.isString() ? aet.asCString() : nullptr;
                         });
  services.Serve<Access>(_TessarkPluginService_GetInstanceJson,
                         [&ledger, tags](const auto& p) {
                           *p.resultStringToFree = ledger.NewText(Wrap(tags(p)).toStyledString());
                         });
  services.Serve<Access>(_TessarkPluginService_GetInstanceSimplifiedJson,
                         [&ledger, tags](const auto& p)
                         { *p.resultStringToFree = ledger.NewText(tags(p).toStyledString()); });
  services.Serve<Access>(
      _TessarkPluginService_GetInstanceTransferSyntaxUid, [&ledger, tags](const auto& p)
      { *p.resultStringToFree = ledger.NewText(tags(p)["TransferSyntax"].asString()); });
  // Only the member's presence counts: an empty "Frames" array answers 1, though GetFrame refuses
  // index 0 of it.
  services.Serve<Access>(_TessarkPluginService_HasInstancePixelData,
                         [tags](const auto& p) { *p.resultInt64 = tags(p).isMember("Frames"); });
  services.Serve<Access2>(_TessarkPluginService_GetInstanceRawFrame, [&ledger, tags](const auto& p)
                          { *p.targetBuffer = ledger.NewBuffer(GetFrame(tags(p), p.frameIndex)); });
  services.Serve<Access2>(_TessarkPluginService_GetInstanceDecodedFrame,
                          [&ledger, tags](const auto& p)
                          { *p.targetImage = DecodeFrame(ledger, tags(p), p.frameIndex); });
  services.Serve<Access2>(_TessarkPluginService_SerializeDicomInstance,
                          [&ledger, tags](const auto& p)
                          { *p.targetBuffer = ledger.NewBuffer(tags(p).toStyledString()); });
}

void ServeQueries(ServiceTable& services, Ledger& ledger)
{
  using Operation = _TessarkPluginWorklistQueryOperation;
  services.Serve<Operation>(_TessarkPluginService_WorklistIsMatch, [](const auto& p)
                            { *p.isMatch = Matches(GetQuery(p.query), Parse(p.dicom, p.size)); });
  services.Serve<Operation>(_TessarkPluginService_WorklistGetDicomQuery, [&ledger](const auto& p)
                            { *p.target = ledger.NewBuffer(GetQuery(p.query).toStyledString()); });
  // The query is parsed once and kept under the handle, so later matches parse only the file and
  // no longer need the plugin's query buffer.
  services.Serve<_TessarkPluginCreateFindMatcher>(
      _TessarkPluginService_CreateFindMatcher,
      [&ledger](const auto& p)
      {
        *p.target = ledger.Add<TessarkPluginFindMatcher>(
            "find matcher", std::make_shared<Matcher>(Matcher{Parse(p.query, p.size)}));
      });
  services.Serve<_TessarkPluginFreeFindMatcher>(_TessarkPluginService_FreeFindMatcher,
                                                [&ledger](const auto& p)
                                                { ledger.Take<Matcher>(p.matcher); });
  services.Serve<_TessarkPluginFindMatcherIsMatch>(
      _TessarkPluginService_FindMatcherIsMatch, [&ledger](const auto& p)
      { *p.isMatch = Matches(ledger.Get<Matcher>(p.matcher).query, Parse(p.dicom, p.size)); });
}
}  // namespace

void ServeDicom(SubstituteHost& host, const std::map<std::string, std::string>& files)
{
  ServeFiles(host.GetServices(), host.GetLedger(), files);
  ServeConversions(host.GetServices(), host.GetLedger());
  ServeInstanceHandles(host.GetServices(), host.GetLedger());
  ServeInstanceContent(host.GetServices(), host.GetLedger());
  ServeQueries(host.GetServices(), host.GetLedger());
}

// The handle is the address of the query itself, with no copy and no entry in the ledger: the
// caller must keep the JSON alive and in place while the plugin uses it.
const TessarkPluginWorklistQuery* AsWorklistQuery(const Json::Value& query)
{
  return reinterpret_cast<const TessarkPluginWorklistQuery*>(&query);
}
}  // namespace Tessark::Testing
