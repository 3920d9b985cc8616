#pragma once

#include <memory>
#include <string>

#include "engine/events/Event.h"

namespace engine {

class SkeletonData;
struct SkeletalAnimation;

// One animation playing, or queued to play, on a track of an AnimationState. The state keeps it
// while it plays; callers may keep it (shared) to watch its events and flags.
class TrackEntry {
 public:
  int TrackIndex() const { return track_; }
  const std::string& AnimationName() const;
  // The animation's length in seconds.
  float AnimationDuration() const;
  bool Loop() const { return loop_; }
  void Loop(bool loop) { loop_ = loop; }
  // Multiplies the time this entry advances by; a negative or non-finite scale is refused with a
  // warning.
  float TimeScale() const { return timeScale_; }
  void TimeScale(float scale);
  // The seconds to wait on the previous entry's time before this one starts.
  float Delay() const { return delay_; }
  // This entry's own time in seconds since it started playing (scaled by its time scale).
  double TrackTime() const { return trackTime_; }
  // The time within the animation: the track time wrapped by the duration when looping, held at the
  // end otherwise.
  float AnimationTime() const;
  // Whether the animation has played to its end at least once (Complete was raised).
  bool IsComplete() const { return completions_ > 0; }
  // Whether the entry will not be applied again (End was raised).
  bool IsEnded() const { return ended_; }

  // Raised when the entry starts playing on its track.
  Event<TrackEntry&> Start;
  // Raised each time the animation reaches its end: once for a single play, every loop when looping.
  Event<TrackEntry&> Complete;
  // Raised when the entry stops being applied: replaced, cleared, followed by a queued entry, or
  // dropped from the queue before it started.
  Event<TrackEntry&> End;

  // The entry keeps the skeleton data alive, so a caller that keeps an entry can still read it after
  // the character is gone.
  TrackEntry(std::shared_ptr<const SkeletonData> data, const SkeletalAnimation& animation, int track, bool loop,
             float delay)
      : data_(std::move(data)), animation_(&animation), track_(track), loop_(loop), delay_(delay) {}

 private:
  friend class AnimationState;

  std::shared_ptr<const SkeletonData> data_;
  const SkeletalAnimation* animation_;
  int track_;
  bool loop_;
  float delay_;
  float timeScale_ = 1;
  double trackTime_ = 0;
  int completions_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace engine
