/*
 * Runs queues of animations on numbered tracks and reports their starts, completions and ends.
 * Operations change the tracks first and only append events to pending_; Drain raises them
 * afterwards, so handlers meet tracks in a settled state. Update moves the time forward and hands
 * over to queued entries, while Apply only reads the tracks to pose a skeleton, so a frame calls
 * Update and then Apply.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Skeleton.h"
#include "engine/async/TimeTolerance.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Bounds the events one step can cause, so a tiny looping animation in a long frame cannot flood
// the frame.
constexpr int kMaxCompletionsPerStep = 1000;
// Limits how many queued entries one track can start in a step; the rest stay queued for the next
// Update.
constexpr int kMaxStartsPerStep = 64;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

const SkeletalAnimation* AnimationState::Find(int track, std::string_view name) const {
  if (track < 0 || track >= MaxTracks) {
    Log::Warning("Skeleton '{}': track {} is not one of 0 to {}", data_->name, track, MaxTracks - 1);
    return nullptr;
  }
  const SkeletalAnimation* animation = data_->FindAnimation(name);
  if (!animation) Log::Warning("Skeleton '{}': no animation '{}'", data_->name, name);
  return animation;
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry) { pending_.emplace_back(kind, entry); }

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry, double time) {
  entry->trackTime_ = time;
  entry->started_ = true;
  Queue(Kind::Start, entry);
  track.current = std::move(entry);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  // Keeps End to a single event per entry, whichever path ends it.
  if (entry->ended_) return;
  entry->ended_ = true;
  Queue(Kind::End, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const SkeletalAnimation* animation = Find(track, name);
  if (!animation) return nullptr;
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  Track& t = tracks_[static_cast<size_t>(track)];
  // Ends are queued before Begin queues the new Start, so handlers hear of the old entries first.
  if (t.current) EndEntry(t.current);
  for (const auto& queued : t.queue) EndEntry(queued);
  t.queue.clear();
  auto entry = std::make_shared<TrackEntry>(data_, *animation, track, loop, 0.0f);
  Begin(t, entry, 0);
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const SkeletalAnimation* animation = Find(track, name);
  if (!animation) return nullptr;
  if (!std::isfinite(delay)) delay = 0;
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
  Track& t = tracks_[static_cast<size_t>(track)];
  const std::shared_ptr<TrackEntry>& last = t.queue.empty() ? t.current : t.queue.back();
  if (!last) {
    auto entry = std::make_shared<TrackEntry>(data_, *animation, track, loop, std::max(0.0f, delay));
    // It waits out its delay as the current entry, applied only once its time reaches 0.
    Begin(t, entry, -static_cast<double>(entry->delay_));
    Drain();
    return entry;
  }
  if (delay <= 0) {
    // Relative to the end of the previous entry: for one that loops, the end of the loop it is in.
    double duration = last->AnimationDuration();
    // An entry still in the queue hasn't played yet, so its first end is the one that counts.
    double played = last == t.current ? std::max(0.0, last->trackTime_) : 0.0;
    if (duration > 0) {
      // With a duration of 2 and 5 seconds played, the current loop ends at 2 * (1 + 2) = 6; a
      // delay of -0.5 then gives a start at 5.5.
      if (last->loop_) duration *= 1 + std::floor((played + kTimeTolerance) / duration);
      delay += static_cast<float>(duration);
    } else {
      // Without a duration there is no end to wait for, so the given delay is dropped and the
      // entry is due at the time already played.
      delay = static_cast<float>(played);
    }
  }
  auto entry = std::make_shared<TrackEntry>(data_, *animation, track, loop, std::max(0.0f, delay));
  t.queue.push_back(entry);
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  if (t.current) EndEntry(t.current);
  for (const auto& queued : t.queue) EndEntry(queued);
  t.queue.clear();
  t.current.reset();
  Drain();
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) {
    Track& t = tracks_[i];
    if (t.current) EndEntry(t.current);
    for (const auto& queued : t.queue) EndEntry(queued);
    t.queue.clear();
    t.current.reset();
  }
  Drain();
}

void AnimationState::TimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Warning("Skeleton '{}': refused the time scale {}", data_->name, scale);
    return;
  }
  timeScale_ = scale;
}

void AnimationState::Completions(const std::shared_ptr<TrackEntry>& entry, double before, double after) {
  // The entry is still waiting out its initial delay, so nothing can complete.
  if (after + kTimeTolerance < 0) return;
  double duration = entry->AnimationDuration();
  int passes = 0;
  if (duration <= 0 || !entry->loop_) {
    // A single play completes once, when its time first reaches the end.
    if (entry->completions_ == 0 && after + kTimeTolerance >= std::max(0.0, duration)) passes = 1;
  } else {
    // Counts the loop ends crossed: with a duration of 1, going from 0.9 to 3.2 gives floors of 0
    // and 3, so three completions. The same tolerance on both sides keeps an end that was counted
    // slightly early from being counted again in the next step.
    double from = std::floor((std::max(0.0, before) + kTimeTolerance) / duration);
    double to = std::floor((after + kTimeTolerance) / duration);
    passes = static_cast<int>(std::clamp(to - from, 0.0, static_cast<double>(kMaxCompletionsPerStep)));
  }
  for (int i = 0; i < passes; ++i) {
    ++entry->completions_;
    Queue(Kind::Complete, entry);
  }
}

void AnimationState::UpdateTrack(Track& track, double delta) {
  std::shared_ptr<TrackEntry> entry = track.current;
  if (!entry) return;
  double before = entry->trackTime_;
  entry->trackTime_ += delta * entry->timeScale_;
  Completions(entry, before, entry->trackTime_);
  // One long step can pass through several short entries, so the loop goes on until the next one
  // isn't due.
  for (int i = 0; i < kMaxStartsPerStep && !track.queue.empty(); ++i) {
    std::shared_ptr<TrackEntry> next = track.queue.front();
    // The delay is measured on the track time of the entry before it, not from when it was queued.
    if (entry->trackTime_ + kTimeTolerance < next->delay_) break;
    // The time past the start point, in engine seconds, goes on in the next entry.
    double over = entry->trackTime_ - next->delay_;
    // Leftover time is converted between time scales. At track time 2.5 with a delay of 2 and a
    // scale of 2, 0.5 over is 0.25 seconds; a next entry with scale 4 then begins at 1.0.
    double seconds = entry->timeScale_ > 0 ? std::max(0.0, over) / entry->timeScale_ : 0.0;
    track.queue.pop_front();
    EndEntry(entry);
    Begin(track, next, seconds * next->timeScale_);
    // The carried-over time may already reach the new entry's end, so its completions are counted
    // at once.
    Completions(next, 0, next->trackTime_);
    entry = next;
  }
}

void AnimationState::Update(double delta) {
  if (!std::isfinite(delta) || delta <= 0) return;
  double d = delta * timeScale_;
  // No events are raised inside this loop. A handler could call SetAnimation, which may resize
  // tracks_ and invalidate the reference being iterated.
  for (Track& track : tracks_) UpdateTrack(track, d);
  Drain();
}

bool AnimationState::Apply(Skeleton& skeleton) const {
  bool any = false;
  for (const Track& track : tracks_) {
    const TrackEntry* entry = track.current.get();
    // Entries with negative track time are still delayed and leave the pose alone.
    if (!entry || entry->trackTime_ + kTimeTolerance < 0) continue;
    // The reset happens once, before the first track that applies, so higher tracks build on the
    // result of lower ones.
    if (!any) skeleton.SetToSetupPose();
    any = true;
    entry->animation_->Apply(skeleton, entry->AnimationTime());
  }
  return any;
}

void AnimationState::Drain() {
  // A handler that calls back into the state ends up here; its events are already in pending_ and
  // the outer loop reaches them.
  if (draining_) return;
  draining_ = true;
  size_t i = 0;
  try {
    // By index: handlers may add events, which are raised in this same pass.
    for (; i < pending_.size(); ++i) {
      Kind kind = pending_[i].first;
      // Copied, not referenced: a handler may append to pending_ and reallocate it, and the copy
      // also keeps the entry alive while its handlers run.
      std::shared_ptr<TrackEntry> entry = pending_[i].second;
      switch (kind) {
        case Kind::Start:
          entry->Start.Raise(*entry);
          Start.Raise(*entry);
          break;
        case Kind::Complete:
          entry->Complete.Raise(*entry);
          Complete.Raise(*entry);
          break;
        case Kind::End:
          entry->End.Raise(*entry);
          End.Raise(*entry);
          break;
      }
    }
  } catch (...) {
    // The events after the failed one stay waiting for the next call.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(i + 1));
    draining_ = false;
    throw;
  }
  pending_.clear();
  draining_ = false;
}

}  // namespace engine
