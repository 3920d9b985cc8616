#pragma once

#include <filesystem>
#include <string>

namespace platform {

// What a media file holds, as its container tells (read with libavformat, file protocol only).
struct MediaInfo {
  double durationSeconds = 0;  // 0 when the container gives none
  int videoStreams = 0;
  int audioStreams = 0;
  int width = 0;  // of the first video stream
  int height = 0;
  int darNum = 0;  // display aspect ratio of the first video stream, reduced ("9" and "16")
  int darDen = 0;
};

// Reads the facts of a media file without decoding it.
class MediaProbe {
 public:
  // The file's facts; throws std::filesystem::filesystem_error when there is no such file and
  // engine::FormatException when its content cannot be read as media.
  static MediaInfo Probe(const std::filesystem::path& path);
};

}  // namespace platform
