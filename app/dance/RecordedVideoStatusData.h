#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/dance/OverlayElementData.h"

namespace quor {

// A dance take's video and what the user chose for it: the trim selection, colour filter,
// background, music, stickers and texts. Held in memory only.
class RecordedVideoStatusData {
 public:
  RecordedVideoStatusData() = default;
  RecordedVideoStatusData(std::string thumbnailPath, std::string videoPath)
      : ThumbnailPath(std::move(thumbnailPath)), VideoPath(std::move(videoPath)) {}

  std::string ThumbnailPath;
  std::string OverlayPath;  // PNG of all stickers and texts at the output size
  std::string VideoPath;
  std::vector<std::string> TimeReelPaths;
  double TotalDurationMs = 0;
  float SelectionStart = 0;  // fractions of the length
  float SelectionEnd = 1;
  std::string VideoFilter;  // catalogue ids
  std::string Background;
  std::string AudioClip;
  float AudioClipVolume = 1;
  std::optional<std::vector<OverlayElementData>> Stickers;  // none until the clip editor saves
  std::optional<std::vector<OverlayElementData>> Texts;
};

}  // namespace quor
