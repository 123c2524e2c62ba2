#pragma once

#include "Plugin/Check/CheckedImage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace TessarkPlugins
{
// What FrameDecoder::Decode() gives: the JPEG 2000 colour transforms are undone, and subsampled
// chrominance is repeated. Other where the samples' meaning is unknown.
Photometric GetDecodedPhotometric(const CheckedImage& image);

enum class UnusedBits
{
  Clear,  // The bits above Bits Stored hold the sample's sign
  Keep    // As in the file, where the codec keeps them at all
};

// How an unsigned stream of signed samples learns whether its words are filled with the sign, which
// is the image's: any frame proves it for all by a sample that sets its stream's top bit, and lies
// beyond what a word of Bits Stored alone reaches with a coding error.
enum class SignProof
{
  LookAhead,  // Where a frame leaves it open, decodes the other frames in turn up to a proof
  Deferred    // There, leaves the frame as the stream has it, for Finish() once all are decoded
};

// Decodes the frames of one image, which must have passed RequireDecodable() and outlive it. Not
// thread-safe, since it learns from each frame.
class FrameDecoder
{
public:
  explicit FrameDecoder(const CheckedImage& image);

  // Fills `target`, of the description's frame size, with interleaved little-endian samples.
  // Whatever `unusedBits` says, the samples of a frame for which CheckedImage::MayOvershoot() holds
  // are those of the stream, signed as the description says, so that a coding error beyond Bits
  // Stored does not wrap around; but those of an unsigned stream of signed samples only where the
  // image's words are filled with the sign. Where they are not, or where nothing proves it, such a
  // word may hold Bits Stored alone, and is cut there. Rejects as in Require.h a damaged stream,
  // and samples too far beyond Bits Stored for a coding error: the stream then has more bits than
  // the attributes say. With SignProof::LookAhead, it may decode other frames first, and reject a
  // damaged one.
  void Decode(char* target, uint32_t frameIndex, UnusedBits unusedBits,
              SignProof proof = SignProof::LookAhead);

  // Completes the frames that SignProof::Deferred left, where `frameAt` says that Decode() put
  // them, with what all frames decoded since showed. Rejects as Decode() does.
  void Finish(const std::function<char*(uint32_t frameIndex)>& frameAt);

private:
  // Empty where SignProof::Deferred leaves the frame.
  std::optional<unsigned> CountBits(uint32_t frameIndex, const char* samples, SignProof proof);
  // Of a frame that may overshoot in an unsigned stream of signed samples, as the image's words
  // are read so far.
  unsigned CountBitsAsRead(uint32_t frameIndex) const;
  void Complete(char* target, uint32_t frameIndex, unsigned bitsCount) const;
  bool CanProveSignFill(uint32_t frameIndex) const;
  bool LookForSignFill(uint32_t skippedIndex) const;

  const CheckedImage* image_;
  bool needsSignProof_;  // Some frame may overshoot Bits Stored in an unsigned stream of signed
                         // words
  std::optional<bool> isSignFilled_;  // Unknown until a frame proves it, or all were looked at
  std::vector<bool> provesNothing_;   // Each frame's: decoded, it could have proved it, and did not
  std::vector<uint32_t> framesLeft_;  // By SignProof::Deferred, for Finish()
};

// For a new file, after FrameDecoder::Decode(): sets the samples that a coding error took beyond
// Bits Stored to the nearest value that Bits Stored holds, since readers of the new file would cut
// them.
void ClampOvershoot(char* frame, const CheckedImage& image, uint32_t frameIndex);
}  // namespace TessarkPlugins
