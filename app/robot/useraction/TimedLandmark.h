#pragma once

#include <memory>
#include <vector>

#include "app/robot/useraction/StrippedVector3.h"

namespace quor {

// One landmark sample: where the landmark was and when, in seconds since the recording started.
// Samples share their vector with the pose driver's sample they came from, so the vector is held by
// a shared pointer and never changed once published.
class TimedLandmark {
 public:
  // A sample at time 0 at the origin (the file reader fills it in).
  TimedLandmark() : landmark_(std::make_shared<StrippedVector3>()) {}
  // A sample of a pose-tracker landmark (world or normalised image) at this time.
  template <PoseLandmark L>
  TimedLandmark(const L& landmark, float time)
      : landmark_(std::make_shared<StrippedVector3>(ToStrippedVector3(landmark))), time_(time) {}
  // A sample that shares the other sample's vector at a new time.
  TimedLandmark(const TimedLandmark& other, float time) : landmark_(other.landmark_), time_(time) {}
  // A sample of a given vector at this time.
  TimedLandmark(std::shared_ptr<StrippedVector3> landmark, float time) : landmark_(std::move(landmark)), time_(time) {}

  const std::shared_ptr<StrippedVector3>& Landmark() const { return landmark_; }
  void Landmark(std::shared_ptr<StrippedVector3> value) { landmark_ = std::move(value); }
  float Time() const { return time_; }
  void Time(float value) { time_ = value; }

 private:
  std::shared_ptr<StrippedVector3> landmark_;
  float time_ = 0;
};

// A list of samples held by reference, as a user action holds it.
using TimedLandmarkList = std::vector<TimedLandmark>;

}  // namespace quor
