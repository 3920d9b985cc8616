#pragma once

#include <string>

namespace quor {

// The outcome of a filmed take: the robot action recorded with it, the video file and its size.
struct RecordingResult {
  std::string actionId;
  std::string videoPath;
  int videoWidth = 0;
  int videoHeight = 0;
};

}  // namespace quor
