#pragma once

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/events/Event.h"

namespace engine {

class Skeleton;

// Plays a skeleton's animations on numbered tracks: each track has one current entry and a queue of
// entries that follow it; higher tracks are applied over lower ones. Times are engine seconds of the
// caller's Update, times the state's and each entry's time scale.
//
// Events (Start, Complete, End on the entry, then the same on the state) are raised in the order
// they happen, after the call that caused them has finished changing the tracks: at the end of
// Update for what playing time caused, at the end of SetAnimation, AddAnimation and ClearTrack(s)
// for what those did. Re-entrancy: a handler may call any operation of the state; what that causes
// is raised after the events already waiting.
class AnimationState {
 public:
  // Track numbers run from 0 below this; others are refused with a warning.
  static constexpr int MaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Plays the named animation on the track at once, replacing the current entry (which ends) and
  // dropping the queue; returns the new entry, or null after a warning for an unknown name or track.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  // Queues the named animation after the track's last entry. A delay above 0 starts it that many
  // seconds into the previous entry; 0 or less starts it when the previous entry completes (the
  // next loop's end for a looping one) plus the delay. On an empty track it becomes the current
  // entry at once (Start is raised) and is applied once the delay has passed (its track time counts
  // up from minus the delay).
  // Returns the entry, or null after a warning.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  // The track's current entry, or null.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // Ends the track's current and queued entries; the skeleton keeps its last pose.
  void ClearTrack(int track);
  void ClearTracks();

  float TimeScale() const { return timeScale_; }
  // A negative or non-finite scale is refused with a warning.
  void TimeScale(float scale);

  // Advances every track by `delta` seconds (times the time scales), starting queued entries when
  // they are due and raising the events.
  void Update(double delta);
  // Poses the skeleton: from the setup pose, each track's current entry at its animation time, lower
  // tracks first. Does nothing when no track plays (the skeleton keeps its pose); returns whether
  // anything was applied.
  bool Apply(Skeleton& skeleton) const;

  Event<TrackEntry&> Start;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;

 private:
  enum class Kind { Start, Complete, End };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };

  const SkeletalAnimation* Find(int track, std::string_view name) const;
  void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry);
  // Makes `entry` the track's current entry with `time` already played.
  void Begin(Track& track, std::shared_ptr<TrackEntry> entry, double time);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  // Counts the completions an entry passed between two of its track times.
  void Completions(const std::shared_ptr<TrackEntry>& entry, double before, double after);
  void UpdateTrack(Track& track, double delta);
  // Raises the waiting events, unless a raise is already running further up the stack.
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  float timeScale_ = 1;
  std::vector<std::pair<Kind, std::shared_ptr<TrackEntry>>> pending_;
  bool draining_ = false;
};

}  // namespace engine
