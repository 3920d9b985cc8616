/*
 * Builds user actions, either with a given play span and no lists or around ten recorded landmark
 * lists. Both ways take a new id from UserActionIdTimeStamp and set the duration to end minus
 * start.
 */
#include "app/robot/useraction/UserAction.h"

#include "app/robot/useraction/UserActionIdTimeStamp.h"
#include "engine/core/Exceptions.h"

namespace quor {

// The bounds are taken as given: 1.5 and 4 make a duration of 2.5.
UserAction::UserAction(std::optional<std::string> name, float startTime, float endTime)
    : id_(UserActionIdTimeStamp::GetCurrentTimeStamp()),
      name_(std::move(name)),
      startTime_(startTime),
      endTime_(endTime),
      duration_(endTime - startTime) {}

UserAction::UserAction(LandmarkListPtr rightHipLandmarks, LandmarkListPtr leftHipLandmarks,
                       LandmarkListPtr rightShoulderLandmarks, LandmarkListPtr leftShoulderLandmarks,
                       LandmarkListPtr rightElbowLandmarks, LandmarkListPtr leftElbowLandmarks,
                       LandmarkListPtr rightWristLandmarks, LandmarkListPtr leftWristLandmarks,
                       LandmarkListPtr rightHipLandmarks2D, LandmarkListPtr leftHipLandmarks2D) {
  // Checked before anything is taken, so a failed construction leaves the caller's lists alone.
  if (!rightHipLandmarks || rightHipLandmarks->empty()) {
    throw engine::ArgumentException("A user action needs at least one right-hip sample.");
  }
  id_ = UserActionIdTimeStamp::GetCurrentTimeStamp();
  // Read while the parameter still holds the list, as the move below leaves it null. Samples timed
  // from 0.5 to 4 give a duration of 3.5.
  startTime_ = rightHipLandmarks->front().Time();
  endTime_ = rightHipLandmarks->back().Time();
  duration_ = endTime_ - startTime_;
  rightHipLandmarks_ = std::move(rightHipLandmarks);
  // Only the right-hip list is checked; the other nine are stored as they come, null included.
  leftHipLandmarks_ = std::move(leftHipLandmarks);
  rightShoulderLandmarks_ = std::move(rightShoulderLandmarks);
  leftShoulderLandmarks_ = std::move(leftShoulderLandmarks);
  rightElbowLandmarks_ = std::move(rightElbowLandmarks);
  leftElbowLandmarks_ = std::move(leftElbowLandmarks);
  rightWristLandmarks_ = std::move(rightWristLandmarks);
  leftWristLandmarks_ = std::move(leftWristLandmarks);
  rightHipLandmarks2D_ = std::move(rightHipLandmarks2D);
  leftHipLandmarks2D_ = std::move(leftHipLandmarks2D);
}

}  // namespace quor
