#pragma once

#include <memory>
#include <string>

#include "app/dance/RecordedVideoStatusData.h"

namespace quor {

// One dance take: its name, whether it takes part, and its video record. Held in memory only.
class TakeStatusData {
 public:
  std::string Id;  // the dance flow names its takes "Dance"
  bool Enabled = true;
  std::shared_ptr<RecordedVideoStatusData> Video;

  // Enabled and recorded.
  bool EnabledAndRecorded() const { return Enabled && IsRecorded(); }
  // There is a video record with a non-blank video path.
  bool IsRecorded() const;
  // Drops the video record and enables the take.
  void Clear();
  // Re-anchors the take's paths to the current data folder, then tells whether the video, thumbnail
  // and overlay files all exist (true at once without a video, or for an embedded clip).
  bool HasValidPaths(bool isEmbeddedClip);
  // The path unchanged when it lies in the data folder, else the data folder joined with its file
  // name.
  static std::string FixPersistentDataPath(const std::string& path);
};

}  // namespace quor
