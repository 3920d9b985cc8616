/*
 * Reads the animation behind a track entry and maps the entry's running time onto it.
 */
#include "engine/animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/SkeletonData.h"
#include "engine/core/Log.h"

namespace engine {

const std::string& TrackEntry::AnimationName() const { return animation_->name; }

float TrackEntry::AnimationDuration() const { return animation_->duration; }

void TrackEntry::TimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warning("Track entry '{}': refused the time scale {}", animation_->name, scale);
    return;
  }
  timeScale_ = scale;
}

float TrackEntry::AnimationTime() const {
  double t = std::max(0.0, trackTime_);
  double duration = animation_->duration;
  // Keeps fmod from a zero divisor. With a duration of 1.2, a track time of 3.0 gives 0.6 looping
  // and 1.2 otherwise.
  if (duration <= 0) return 0;
  return static_cast<float>(loop_ ? std::fmod(t, duration) : std::min(t, duration));
}

}  // namespace engine
