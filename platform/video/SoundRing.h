#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <span>

namespace platform {

// Samples handed from a sound thread (a device's callback) to the recorder: the thread pushes what
// it has, the recorder takes what a frame needs. At most `capacity` samples wait; when the reader
// falls behind, the oldest are dropped, so the recording's sound stays close to the moment.
class SoundRing {
 public:
  explicit SoundRing(std::size_t capacity) : capacity_(capacity) {}

  // Adds samples (any thread).
  void Push(std::span<const float> samples);
  // Fills `out` with the oldest samples and silence for what is missing; returns how many samples
  // were real (any thread).
  std::size_t Pop(std::span<float> out);
  // Samples dropped because the reader fell behind.
  std::size_t Dropped() const;

 private:
  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<float> samples_;
  std::size_t dropped_ = 0;
};

}  // namespace platform
