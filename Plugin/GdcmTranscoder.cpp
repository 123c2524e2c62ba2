#include "Plugin/GdcmTranscoder.h"

#include "Plugin/Check/CheckedInstance.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Transcoding/Attributes.h"
#include "Plugin/Transcoding/GdcmElements.h"
#include "Plugin/Transcoding/PixelData.h"
#include "Sources/Logging.h"

#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/stream.hpp>
#include <gdcmUIDGenerator.h>
#include <gdcmWriter.h>

#include <algorithm>
#include <optional>

namespace TessarkPlugins
{
namespace
{
using namespace Tessark;

constexpr DicomTag LOSSY_IMAGE_COMPRESSION(0x0028, 0x2110);
constexpr DicomTag SHARED_FUNCTIONAL_GROUPS(0x5200, 0x9229);

void RequireSupportedInstance(const CheckedInstance& instance)
{
  if (instance.image.GetDescription().bitsAllocated == 1)
  {
    throw TessarkException(ErrorCode_NotImplemented, "Cannot transcode 1bpp DICOM images");
  }

  const Element* groups = instance.file.GetDataSet().Lookup(SHARED_FUNCTIONAL_GROUPS);
  if (groups != nullptr && groups->value.empty())
  {
    throw TessarkException(ErrorCode_NotImplemented,
                           "Cannot transcode DICOM images with empty 5200,9229 sequence");
  }
}

bool WentThroughLossyCodec(const CheckedInstance& instance)
{
  // Two of the lossy syntaxes also carry lossless streams, which only the file can vouch for.
  const auto& frames = instance.image.GetCompressedFrames();
  return std::any_of(frames.begin(), frames.end(),
                     [](const CheckedImage::Frame& frame) { return frame.header.isLossy; }) ||
         (instance.file.GetSyntax().isLossy &&
          instance.file.GetDataSet().GetText(LOSSY_IMAGE_COMPRESSION) != "00");
}

std::string GenerateUid()
{
  gdcm::UIDGenerator generator;
  const char* uid = generator.Generate();
  if (uid == nullptr || *uid == '\0')
  {
    throw TessarkException(ErrorCode_InternalError, "GDCM cannot generate a UID");
  }
  return uid;
}

std::string GetUid(const DicomFile& file, DicomTag inDataSet, DicomTag inMetaInformation)
{
  std::string_view uid = file.GetDataSet().GetText(inDataSet);
  uid = uid.empty() ? file.GetMetaInformation().GetText(inMetaInformation) : uid;
  Require(!uid.empty() && uid.size() <= 64,
          "The SOP Class UID or the SOP Instance UID is unusable");
  return std::string(uid);
}

void FillFile(gdcm::File& file, const CheckedInstance& instance, const Syntax& target)
{
  const Vr& ui = *LookupVr("UI");
  const gdcm::DataElement sopClass = MakeElement(
      DICOM_TAG_SOP_CLASS_UID, ui,
      GetUid(instance.file, DICOM_TAG_SOP_CLASS_UID, DICOM_TAG_MEDIA_STORAGE_SOP_CLASS_UID));
  const gdcm::DataElement sopInstance =
      MakeElement(DICOM_TAG_SOP_INSTANCE_UID, ui,
                  target.isLossy ? GenerateUid()
                                 : GetUid(instance.file, DICOM_TAG_SOP_INSTANCE_UID,
                                          DICOM_TAG_MEDIA_STORAGE_SOP_INSTANCE_UID));

  gdcm::DataSet& dataSet = file.GetDataSet();
  CopyAttributes(dataSet, instance.file, target.encoding);
  WritePixelData(dataSet, instance.image, instance.file.GetDataSet(), target);
  if (target.isLossy)
  {
    dataSet.Replace(sopInstance);
  }
  if (target.isLossy || WentThroughLossyCodec(instance))
  {
    dataSet.Replace(MakeElement(LOSSY_IMAGE_COMPRESSION, *LookupVr("CS"), "01"));
  }

  // Shown the whole dataset, GDCM would guess at the UIDs that it lacks.
  gdcm::DataSet identity;
  identity.Insert(sopClass);
  identity.Insert(sopInstance);
  file.GetHeader().SetDataSetTransferSyntax(gdcm::TransferSyntax::GetTSType(target.uid.data()));
  file.GetHeader().FillFromDataSet(identity);
}

// GDCM's plain writer, since its image writers rewrite attributes from what they know of the image.
std::optional<std::string> Convert(const CheckedInstance& instance, const Syntax& target)
{
  gdcm::Writer writer;
  try
  {
    FillFile(writer.GetFile(), instance, target);
  }
  catch (const TessarkException& e)
  {
    if (e.GetErrorCode() != ErrorCode_BadFileFormat)
    {
      throw;
    }
    LOG(INFO) << "GDCM cannot transcode this instance to " << target.uid << ": " << e.GetDetails();
    return std::nullopt;
  }

  std::string written;
  boost::iostreams::stream<boost::iostreams::back_insert_device<std::string>> stream(written);
  writer.SetStream(stream);
  writer.CheckFileMetaInformationOff();
  if (!writer.Write() || !stream.flush())
  {
    throw TessarkException(ErrorCode_InternalError, "GDCM cannot serialize the image");
  }
  stream.close();

  // GDCM leaves out the padding that a deflated dataset needs to have an even length.
  written.resize(written.size() + written.size() % 2);
  return written;
}

bool AnswerTranscoded(MemoryBuffer& transcoded, const CheckedInstance& instance,
                      const Syntax& target)
{
  const std::optional<std::string> written = Convert(instance, target);
  if (written)
  {
    transcoded.Assign(written->data(), written->size());
  }
  return written.has_value();
}
}  // namespace

void TranscodeWithGdcm(MemoryBuffer& transcoded, std::string_view dicom,
                       const std::vector<std::string>& allowedSyntaxes, bool allowNewSopInstanceUid)
{
  const std::unique_ptr<const CheckedInstance> instance = CheckedInstance::Check(dicom);
  if (instance == nullptr)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "GDCM cannot decode the image");
  }

  std::vector<const Syntax*> targets;
  for (const std::string_view uid : allowedSyntaxes)
  {
    // GDCM's lookup forgives trailing blanks.
    if (const Syntax* target = LookupSyntax(uid.substr(0, uid.find_last_not_of(' ') + 1)))
    {
      targets.push_back(target);
    }
  }

  const Syntax& source = instance->file.GetSyntax();
  const bool isAsDeclared =
      !instance->file.IsMislabelled() && instance->image.GetCodec() == source.codec;
  if (isAsDeclared && std::find(targets.begin(), targets.end(), &source) != targets.end())
  {
    if (!IsYbrToRgbConversionNeeded(instance->image.GetDescription().photometric, source))
    {
      transcoded.Assign(dicom.data(), dicom.size());
      return;
    }
    targets = {&source};
  }

  for (const Syntax* target : targets)
  {
    RequireSupportedInstance(*instance);
    if ((allowNewSopInstanceUid || !target->isLossy) &&
        AnswerTranscoded(transcoded, *instance, *target))
    {
      return;
    }
  }
  throw TessarkException(ErrorCode_NotImplemented);
}
}  // namespace TessarkPlugins
