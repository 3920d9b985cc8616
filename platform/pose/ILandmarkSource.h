#pragma once

#include <cstdint>

#include "platform/pose/PoseLandmarks.h"

namespace platform {

// Where the landmark feed takes its results from: a pose generator or a replayed recording. A source
// answers for a time since the first frame of the run; the feed calls it on its own thread, so a
// source must not change once the feed runs.
class ILandmarkSource {
 public:
  virtual ~ILandmarkSource() = default;

  // The result for a frame taken `runTimeUs` microseconds after the run's first frame; the feed
  // sets the result's timestamp itself.
  virtual PoseResult ResultAt(std::int64_t runTimeUs) const = 0;
};

}  // namespace platform
