#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace platform {

// Decodes sound files (WAV, OGG, MP3 and whatever else libavformat reads from a local file) into
// float samples at a chosen rate and channel count, for the mixer.
class AudioFileDecoder {
 public:
  struct Result {
    std::shared_ptr<engine::AudioClip> clip;  // null on failure
    std::string error;                        // why it failed, for the log
  };

  // Longer sounds are refused: the app's clips are interface sounds and songs of a few minutes.
  static constexpr double kMaxSeconds = 20 * 60;

  // Reads the file at `path` (local files only, never a URL) and names the clip after the file's
  // stem. A missing, unreadable, soundless, overlong or malformed file gives an error, never a
  // partial clip.
  static Result Load(const std::filesystem::path& path, int sampleRate = 48000, int channels = 2);
};

}  // namespace platform
