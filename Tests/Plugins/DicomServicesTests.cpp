/*
 * Runs the DICOM wrappers against a substitute host that holds one small instance, written as JSON
 * so that results can be compared as parsed values. The fixture registers that instance and keeps
 * it, its parsed tags and a matching query for the tests. They go through buffers, instances and
 * matchers first with a working host, then with services that fail or answer with an odd flag.
 * Each failure is paired with the error its wrapper must raise, or with the plain answer it gives
 * instead.
 */
#include "Tests/Host/DicomServices.h"
#include "Tests/Host/ImageServices.h"
#include "Tests/Plugins/WrapperTest.h"
#include "Tests/Support/ParseJson.h"

namespace TessarkPlugins
{
namespace
{
class HostDicom : public WrapperTest
{
protected:
  // The same text is served under the identifier "id" and passed directly to DicomInstance, so
  // both ways in lead to equal tags.
  HostDicom() { ServeDicom(host_, {{"/file", "content"}, {"id", dicom_}}); }

  // Makes the service succeed with a flag that is neither 0 nor 1.
  template <typename Record, typename Flag>
  void AnswerTwo(_TessarkPluginService service, Flag* Record::*flag)
  {
    // Restoring comes first because callers may have made this service fail just before, and a
    // remaining failure would hide the odd flag.
    host_.RestoreService(service);
    host_.GetServices().Serve<Record>(service, [flag](const Record& p) { *(p.*flag) = 2; });
  }

  const std::string dicom_ =
      R"({"RemoteAet": "CT1", "TransferSyntax": "1.2", "Frames": ["ab", "cde"]})";
  const Json::Value tags_ = ParseJson(dicom_);
  const Json::Value query_ = ParseJson(R"({"RemoteAet": "CT1"})");
  MemoryBuffer buffer_;
  Json::Value json_;
  std::string text_;
};

TEST_F(HostDicom, FilesAreReadCreatedAndConverted)
{
  buffer_.ReadFile("/file");
  EXPECT_EQ(TextOf(buffer_), "content");

  buffer_.GetDicomQuery(AsWorklistQuery(query_));
  EXPECT_EQ(ParseJson(TextOf(buffer_)), query_);

  buffer_.CreateDicom(query_, TessarkPluginCreateDicomFlags_GenerateIdentifiers);
  EXPECT_EQ(ParseJson(TextOf(buffer_)), ParseJson(R"({"Tags": {"RemoteAet": "CT1"}, "Flags": 2})"));

  char row[] = "xy";
  // The image is 2 pixels wide and 1 high with a pitch of 2 bytes, so the two bytes "xy" are the
  // whole frame.
  buffer_.CreateDicom(query_, TessarkImage(TessarkPluginPixelFormat_Grayscale8, 2, 1, 2, row),
                      TessarkPluginCreateDicomFlags_None);
  EXPECT_EQ(ParseJson(TextOf(buffer_))["Frames"][0], "xy");

  buffer_.GetDicomInstance("id");
  buffer_.DicomToJson(json_, TessarkPluginDicomToJsonFormat_Human,
                      TessarkPluginDicomToJsonFlags_IncludePixelData, 256);
  EXPECT_EQ(json_, ParseJson(R"({"Format": 3, "Flags": 8, "MaxStringLength": 256, "Tags": )" +
                             dicom_ + "}"));
  // The conversion to JSON only reads the buffer, which still holds the instance afterwards.
  EXPECT_EQ(TextOf(buffer_), dicom_);
}

TEST_F(HostDicom, InstanceTellsItsContent)
{
  const DicomInstance owner(dicom_.data(), dicom_.size());
  // The second wrapper works on the object of the first. Since owner is declared earlier, it is
  // destroyed later, and the object is still there as long as instance uses it.
  const DicomInstance instance(owner.GetObject());
  EXPECT_EQ(instance.GetRemoteAet(), "CT1");
  EXPECT_EQ(instance.GetTransferSyntaxUid(), "1.2");
  EXPECT_TRUE(instance.HasPixelData());
  EXPECT_FALSE(DicomInstance("{}", 2).HasPixelData());

  instance.GetJson(json_);
  EXPECT_EQ(json_["Tags"], tags_);
  instance.GetSimplifiedJson(json_);
  EXPECT_EQ(json_, tags_);
  instance.Serialize(text_);
  EXPECT_EQ(ParseJson(text_), tags_);
  // Frames are counted from 0, so index 1 of ["ab", "cde"] is "cde".
  instance.GetRawFrame(text_, 1);
  EXPECT_EQ(text_, "cde");
  EXPECT_EQ(CopyImage(host_.GetLedger(), instance.GetDecodedFrame(1)->GetObject()).pixels, "cde");

  EXPECT_EQ(DicomInstance::Transcode(dicom_.data(), dicom_.size(), "3.4")->GetTransferSyntaxUid(),
            "3.4");
}

TEST_F(HostDicom, EachFailureOfTheHostHasItsError)
{
  // Built before the loop, because one of the cases makes the creation of instances fail.
  const DicomInstance instance(dicom_.data(), dicom_.size());
  // Cases with this value pass on the code of the host. The others replace it with a fixed code of
  // their own, whatever the host said.
  constexpr ErrorCode THE_HOSTS = ErrorCode_UnknownResource;
  const struct
  {
    _TessarkPluginService service;
    ErrorCode expected;
    std::function<void()> run;
  } cases[] = {
      {_TessarkPluginService_ReadFile, THE_HOSTS, [&] { buffer_.ReadFile("/file"); }},
      {_TessarkPluginService_GetDicomForInstance, THE_HOSTS,
       [&] { buffer_.GetDicomInstance("id"); }},
      {_TessarkPluginService_WorklistGetDicomQuery, THE_HOSTS,
       [&] { buffer_.GetDicomQuery(AsWorklistQuery(query_)); }},
      {_TessarkPluginService_CreateDicom, THE_HOSTS, [&] { buffer_.CreateDicom(tags_, {}); }},
      {_TessarkPluginService_DicomBufferToJson, ErrorCode_InternalError,
       [&] { buffer_.DicomToJson(json_, TessarkPluginDicomToJsonFormat_Full, {}, 0); }},
      {_TessarkPluginService_CreateDicomInstance, ErrorCode_NullPointer,
       [] { DicomInstance("{}", 2); }},
      {_TessarkPluginService_TranscodeDicomInstance, ErrorCode_Plugin,
       [] { DicomInstance::Transcode("{}", 2, "3.4"); }},
      {_TessarkPluginService_GetInstanceRemoteAet, ErrorCode_Plugin,
       [&] { instance.GetRemoteAet(); }},
      {_TessarkPluginService_HasInstancePixelData, ErrorCode_Plugin,
       [&] { instance.HasPixelData(); }},
      {_TessarkPluginService_GetInstanceJson, ErrorCode_InternalError,
       [&] { instance.GetJson(json_); }},
      {_TessarkPluginService_GetInstanceSimplifiedJson, ErrorCode_InternalError,
       [&] { instance.GetSimplifiedJson(json_); }},
      {_TessarkPluginService_GetInstanceRawFrame, THE_HOSTS,
       [&] { instance.GetRawFrame(text_, 0); }},
      {_TessarkPluginService_GetInstanceDecodedFrame, ErrorCode_Plugin,
       [&] { instance.GetDecodedFrame(0); }},
      {_TessarkPluginService_SerializeDicomInstance, THE_HOSTS, [&] { instance.Serialize(text_); }},
      {_TessarkPluginService_CreateFindMatcher, ErrorCode_InternalError,
       [] { FindMatcher("{}", 2); }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.service);
    // Earlier cases may have emptied the buffer, and the conversion to JSON needs content to reach
    // its service. Filling it before the failure is set keeps this step out of the tested call.
    buffer_.Assign(dicom_);
    host_.FailService(c.service, TessarkPluginErrorCode_UnknownResource);
    EXPECT_RAISES(c.run(), c.expected);
    host_.RestoreService(c.service);
  }
  // Three cases read a JSON text from the host: DicomToJson, GetJson and GetSimplifiedJson. Each
  // leaves one message, while FindMatcher raises the same InternalError without this text.
  EXPECT_EQ(TakeErrors(),
            std::vector<std::string>(3, "Cannot convert an empty memory buffer to JSON"));

  // The transfer syntax is kept out of the table because its failure raises nothing and gives an
  // empty text.
  host_.FailService(_TessarkPluginService_GetInstanceTransferSyntaxUid);
  EXPECT_EQ(instance.GetTransferSyntaxUid(), "");

  // A call that succeeds with the flag 2 is no valid yes or no, and raises the same code as a
  // failed call.
  AnswerTwo(_TessarkPluginService_HasInstancePixelData,
            &_TessarkPluginAccessDicomInstance::resultInt64);
  EXPECT_RAISES(instance.HasPixelData(), ErrorCode_Plugin);
}

TEST_F(HostDicom, MatchersAnswerYesOrNoAndTakeAFailureForNo)
{
  EXPECT_RAISES(FindMatcher(nullptr), ErrorCode_ParameterOutOfRange);

  buffer_.AssignJson(query_);
  // The matcher is built from the content of the buffer at this moment. The buffer is then
  // refilled with the instance to be matched, so the matcher must not depend on it any longer.
  const FindMatcher find(buffer_);
  const FindMatcher worklist(AsWorklistQuery(query_));
  buffer_.Assign(dicom_);

  // The flag parameter is generic because the two services use different record types, each with
  // its own isMatch member.
  const auto expectMatching =
      [this](const FindMatcher& matcher, _TessarkPluginService service, auto flag)
  {
    // The query asks for the RemoteAet "CT1", which the instance in the buffer has and the empty
    // object "{}" lacks.
    EXPECT_TRUE(matcher.IsMatch(buffer_));
    EXPECT_FALSE(matcher.IsMatch("{}", 2));
    // A failed match counts as "no match" and raises nothing, so a caller can't tell the two
    // apart. Only a successful call with a flag other than 0 or 1 raises.
    host_.FailService(service);
    EXPECT_FALSE(matcher.IsMatch(buffer_));
    AnswerTwo(service, flag);
    EXPECT_RAISES(matcher.IsMatch(buffer_), ErrorCode_InternalError);
  };
  expectMatching(find, _TessarkPluginService_FindMatcherIsMatch,
                 &_TessarkPluginFindMatcherIsMatch::isMatch);
  expectMatching(worklist, _TessarkPluginService_WorklistIsMatch,
                 &_TessarkPluginWorklistQueryOperation::isMatch);
}
}  // namespace
}  // namespace TessarkPlugins
