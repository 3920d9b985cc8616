#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/robot/useraction/RobotRotation.h"
#include "app/robot/useraction/TimedLandmark.h"

namespace quor {

// A robot move the user recorded with the camera: ten lists of landmark samples taken together (index
// i of every list is one instant), the wheel moves detected meanwhile, and the part that is played.
// Lists whose names begin with Right hold the tracker's left-side landmark and the reverse, as the
// recorder stores them; replay reads them by these names. Lists are held by reference: absent lists
// are null, and the record built from the recorder's lists shares those list objects.
class UserAction {
 public:
  using LandmarkListPtr = std::shared_ptr<TimedLandmarkList>;
  using RotationListPtr = std::shared_ptr<RobotRotationList>;

  // Every field empty, as the file reader starts.
  UserAction() = default;
  // A new id, the given name and play span, no lists.
  UserAction(std::optional<std::string> name, float startTime, float endTime);
  // A new id and the ten lists as given (not copied); the play span runs from the first to the last
  // sample of rightHipLandmarks. Throws ArgumentException when that list is absent or empty.
  UserAction(LandmarkListPtr rightHipLandmarks, LandmarkListPtr leftHipLandmarks,
             LandmarkListPtr rightShoulderLandmarks, LandmarkListPtr leftShoulderLandmarks,
             LandmarkListPtr rightElbowLandmarks, LandmarkListPtr leftElbowLandmarks,
             LandmarkListPtr rightWristLandmarks, LandmarkListPtr leftWristLandmarks,
             LandmarkListPtr rightHipLandmarks2D, LandmarkListPtr leftHipLandmarks2D);

  const std::string& Id() const { return id_; }
  void Id(std::string value) { id_ = std::move(value); }
  const std::optional<std::string>& Name() const { return name_; }
  void Name(std::optional<std::string> value) { name_ = std::move(value); }
  float StartTime() const { return startTime_; }
  void StartTime(float value) { startTime_ = value; }
  float EndTime() const { return endTime_; }
  void EndTime(float value) { endTime_ = value; }
  // EndTime minus StartTime; whoever changes either time sets it again.
  float Duration() const { return duration_; }
  void Duration(float value) { duration_ = value; }
  bool Mirrored() const { return mirrored_; }
  void Mirrored(bool value) { mirrored_ = value; }

  const LandmarkListPtr& RightHipLandmarks() const { return rightHipLandmarks_; }
  void RightHipLandmarks(LandmarkListPtr value) { rightHipLandmarks_ = std::move(value); }
  const LandmarkListPtr& LeftHipLandmarks() const { return leftHipLandmarks_; }
  void LeftHipLandmarks(LandmarkListPtr value) { leftHipLandmarks_ = std::move(value); }
  const LandmarkListPtr& RightShoulderLandmarks() const { return rightShoulderLandmarks_; }
  void RightShoulderLandmarks(LandmarkListPtr value) { rightShoulderLandmarks_ = std::move(value); }
  const LandmarkListPtr& LeftShoulderLandmarks() const { return leftShoulderLandmarks_; }
  void LeftShoulderLandmarks(LandmarkListPtr value) { leftShoulderLandmarks_ = std::move(value); }
  const LandmarkListPtr& RightElbowLandmarks() const { return rightElbowLandmarks_; }
  void RightElbowLandmarks(LandmarkListPtr value) { rightElbowLandmarks_ = std::move(value); }
  const LandmarkListPtr& LeftElbowLandmarks() const { return leftElbowLandmarks_; }
  void LeftElbowLandmarks(LandmarkListPtr value) { leftElbowLandmarks_ = std::move(value); }
  const LandmarkListPtr& RightWristLandmarks() const { return rightWristLandmarks_; }
  void RightWristLandmarks(LandmarkListPtr value) { rightWristLandmarks_ = std::move(value); }
  const LandmarkListPtr& LeftWristLandmarks() const { return leftWristLandmarks_; }
  void LeftWristLandmarks(LandmarkListPtr value) { leftWristLandmarks_ = std::move(value); }
  const LandmarkListPtr& RightHipLandmarks2D() const { return rightHipLandmarks2D_; }
  void RightHipLandmarks2D(LandmarkListPtr value) { rightHipLandmarks2D_ = std::move(value); }
  const LandmarkListPtr& LeftHipLandmarks2D() const { return leftHipLandmarks2D_; }
  void LeftHipLandmarks2D(LandmarkListPtr value) { leftHipLandmarks2D_ = std::move(value); }
  const RotationListPtr& RotationList() const { return rotationList_; }
  void RotationList(RotationListPtr value) { rotationList_ = std::move(value); }

 private:
  std::string id_;
  std::optional<std::string> name_;
  float startTime_ = 0;
  float endTime_ = 0;
  float duration_ = 0;
  bool mirrored_ = false;
  LandmarkListPtr rightHipLandmarks_;
  LandmarkListPtr leftHipLandmarks_;
  LandmarkListPtr rightShoulderLandmarks_;
  LandmarkListPtr leftShoulderLandmarks_;
  LandmarkListPtr rightElbowLandmarks_;
  LandmarkListPtr leftElbowLandmarks_;
  LandmarkListPtr rightWristLandmarks_;
  LandmarkListPtr leftWristLandmarks_;
  LandmarkListPtr rightHipLandmarks2D_;
  LandmarkListPtr leftHipLandmarks2D_;
  RotationListPtr rotationList_;
};

}  // namespace quor
