/*
 * Transcodes a DICOM file to the first allowed transfer syntax that works, in the order the host
 * gives them. TranscodeWithGdcm checks the instance, looks up the allowed syntaxes, and returns
 * the file unchanged if it already has one of them and needs no change of colour. Otherwise
 * AnswerTranscoded tries one target at a time: NewFile gathers the meta information, attributes
 * and pixel data, and WriteFile puts them out. A target that fails is logged and passed over, but
 * a want of memory, or a TessarkException other than a bad file format, ends the whole attempt.
 */
#include "Plugin/GdcmTranscoder.h"

#include "Plugin/Check/CheckedInstance.h"
#include "Plugin/Check/Require.h"
#include "Plugin/Codecs/Limits.h"
#include "Plugin/GdcmThrows.h"
#include "Plugin/Transcoding/Attributes.h"
#include "Plugin/Transcoding/FileWriter.h"
#include "Plugin/Transcoding/GdcmElements.h"
#include "Plugin/Transcoding/PixelData.h"
#include "Sources/Logging.h"

#include <gdcmException.h>
#include <gdcmFileMetaInformation.h>
#include <gdcmUIDGenerator.h>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string>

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
  // Only a sequence that is present and empty is refused; an instance without one passes.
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
  // One lossy frame is enough. If no frame's header is lossy but the syntax is, the file counts as
  // lossless only when (0028,2110) says "00"; any other text counts as lossy.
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
  // The return copies the text before `generator` is destroyed, so no pointer into it can outlive
  // it.
  return uid;
}

// The dataset's UID comes first, and the one in the meta information stands in when that is empty.
// DICOM allows a UID 64 characters at most.
std::string GetUid(const DicomFile& file, DicomTag inDataSet, DicomTag inMetaInformation)
{
  std::string_view uid = file.GetDataSet().GetText(inDataSet);
  uid = uid.empty() ? file.GetMetaInformation().GetText(inMetaInformation) : uid;
  Require(!uid.empty() && uid.size() <= 64,
          "The SOP Class UID or the SOP Instance UID is unusable");
  return std::string(uid);
}

// The new file before it is written. Its native pixels, if any, are decoded as it is written.
struct NewFile
{
  NewFile(const CheckedInstance& instance, const Syntax& target);

  gdcm::FileMetaInformation meta;
  gdcm::DataSet dataSet;
  std::optional<NativeFrames> frames;
};

NewFile::NewFile(const CheckedInstance& instance, const Syntax& target)
{
  const Vr& ui = *LookupVr("UI");
  const gdcm::DataElement sopClass = MakeElement(
      DICOM_TAG_SOP_CLASS_UID, ui,
      GetUid(instance.file, DICOM_TAG_SOP_CLASS_UID, DICOM_TAG_MEDIA_STORAGE_SOP_CLASS_UID));
  // A lossy result is a new instance with a UID of its own; a lossless one keeps the UID of the
  // source. The same element goes into the meta information below, so that both agree.
  const gdcm::DataElement sopInstance =
      MakeElement(DICOM_TAG_SOP_INSTANCE_UID, ui,
                  target.isLossy ? GenerateUid()
                                 : GetUid(instance.file, DICOM_TAG_SOP_INSTANCE_UID,
                                          DICOM_TAG_MEDIA_STORAGE_SOP_INSTANCE_UID));

  CopyAttributes(dataSet, instance.file, instance.image.GetDescription().isSigned, target.encoding);
  frames = WritePixelDataExceptNative(dataSet, instance.image, instance.file.GetDataSet(), target);
  // The replacements follow CopyAttributes(), so that they win over values taken from the source.
  if (target.isLossy)
  {
    dataSet.Replace(sopInstance);
  }
  // The mark outlives the codec: an image from a lossy JPEG stream stays "01" even when the target
  // is native.
  if (target.isLossy || WentThroughLossyCodec(instance))
  {
    dataSet.Replace(MakeElement(LOSSY_IMAGE_COMPRESSION, *LookupVr("CS"), "01"));
  }

  // Shown the whole dataset, GDCM would guess at the UIDs that it lacks.
  gdcm::DataSet identity;
  identity.Insert(sopClass);
  identity.Insert(sopInstance);
  meta.SetDataSetTransferSyntax(gdcm::TransferSyntax::GetTSType(target.uid.data()));
  meta.FillFromDataSet(identity);
}

void LogRefusal(const Syntax& target, std::string_view reason)
{
  LOG(INFO) << "GDCM cannot transcode this instance to " << target.uid << ": " << reason;
}

// Written by hand around GDCM's element writers, since GDCM's image writers rewrite attributes
// from what they know of the image, and its plain writer holds the whole file in its own memory.
// False, after a record, when this syntax cannot be done right or GDCM gives up on it.
bool AnswerTranscoded(MemoryBuffer& transcoded, const CheckedInstance& instance,
                      const Syntax& target)
{
  try
  {
    const NewFile file(instance, target);
    // Written apart and swapped in at the end, so that an attempt that fails halfway leaves
    // `transcoded` as it was for the next target.
    MemoryBuffer answer;
    WriteFile(answer, file.meta, file.dataSet, file.frames ? &*file.frames : nullptr, target);
    transcoded.Swap(answer);
    return true;
  }
  catch (const TessarkException& e)
  {
    // A bad file format counts against this target only. Other codes, such as the internal error
    // from GenerateUid(), go up to the caller.
    if (e.GetErrorCode() != ErrorCode_BadFileFormat)
    {
      throw;
    }
    LogRefusal(target, e.GetDetails());
  }
  catch (const gdcm::Exception& e)
  {
    // Its what() starts with a place in GDCM's source.
    LogRefusal(target, e.GetDescription());
  }
  catch (const std::string& text)
  {
    LogRefusal(target, ExplainThrownText(text.c_str()));
  }
  catch (const char* text)
  {
    LogRefusal(target, ExplainThrownText(text));
  }
  catch (const std::bad_alloc&)
  {
    // This handler must stand before that of std::exception, its base class, which would turn a
    // want of memory into a refusal of the syntax.
    throw;
  }
  catch (const std::exception& e)
  {
    LogRefusal(target, e.what());
  }
  return false;
}
}  // namespace

void TranscodeWithGdcm(MemoryBuffer& transcoded, std::string_view dicom,
                       const std::vector<std::string>& allowedSyntaxes, bool allowNewSopInstanceUid)
{
  const std::unique_ptr<const CheckedInstance> instance =
      CheckedInstance::Check(dicom, &IsKnownToGdcm);
  if (instance == nullptr)
  {
    throw TessarkException(ErrorCode_BadFileFormat, "GDCM cannot decode the image");
  }

  std::vector<const Syntax*> targets;
  // Unknown UIDs are dropped, and the others keep their order. A UID of nothing but blanks finds
  // npos, and npos + 1 is 0, so it is looked up as an empty one.
  for (const std::string_view uid : allowedSyntaxes)
  {
    // GDCM's lookup forgives trailing blanks.
    if (const Syntax* target = LookupSyntax(uid.substr(0, uid.find_last_not_of(' ') + 1)))
    {
      targets.push_back(target);
    }
  }

  const Syntax& source = instance->file.GetSyntax();
  // The file may be returned unchanged only if its label and the codec of its pixels agree with
  // its syntax; otherwise it is written anew, even for that same syntax.
  const bool isAsDeclared =
      !instance->file.IsMislabelled() && instance->image.GetCodec() == source.codec;
  // Compares addresses, not UIDs, and so relies on GetSyntax() and LookupSyntax() referring to the
  // same entries.
  if (isAsDeclared && std::find(targets.begin(), targets.end(), &source) != targets.end())
  {
    if (!IsYbrToRgbConversionNeeded(instance->image.GetDescription().photometric, source))
    {
      transcoded.Assign(dicom.data(), dicom.size());
      return;
    }
    // The colour must change, so the file is written again in the syntax it has. The other allowed
    // syntaxes are then not tried, even if this one fails.
    targets = {&source};
  }

  if (targets.empty())
  {
    LOG(INFO) << "GDCM cannot transcode this instance, as this plugin takes none of the "
                 "transfer syntaxes that the host allows";
  }
  for (const Syntax* target : targets)
  {
    // Stands after the unchanged copy, so an image of 1 bit that is already in an allowed syntax
    // can still be returned as it is.
    RequireSupportedInstance(*instance);
    if (target->isLossy && !allowNewSopInstanceUid)
    {
      LogRefusal(*target, "A lossy syntax needs a new SOP Instance UID, which the host forbids");
    }
    else if (AnswerTranscoded(transcoded, *instance, *target))
    {
      return;
    }
  }
  // Reached when there was no target or when each one was refused; the reasons are in the log.
  throw TessarkException(ErrorCode_NotImplemented);
}
}  // namespace TessarkPlugins
