/*
 * A mutex-guarded queue: Push appends at the back and trims the front to the capacity, Pop takes
 * from the front and pads with zeros.
 */
#include "platform/video/SoundRing.h"

#include <algorithm>

namespace platform {

void SoundRing::Push(std::span<const float> samples) {
  std::lock_guard lock(mutex_);
  samples_.insert(samples_.end(), samples.begin(), samples.end());
  // With a capacity of 24000, 23000 samples waiting and 2048 pushed, the excess is 1048: the
  // oldest 1048 go and count as dropped.
  if (samples_.size() > capacity_) {
    const std::size_t excess = samples_.size() - capacity_;
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(excess));
    dropped_ += excess;
  }
}

std::size_t SoundRing::Pop(std::span<float> out) {
  std::lock_guard lock(mutex_);
  const std::size_t real = std::min(out.size(), samples_.size());
  std::copy_n(samples_.begin(), real, out.begin());
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(real));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(real), out.end(), 0.0f);
  return real;
}

std::size_t SoundRing::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace platform
