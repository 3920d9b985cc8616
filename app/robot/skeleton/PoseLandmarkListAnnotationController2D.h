#pragma once

#include <memory>

#include "app/robot/skeleton/PoseLandmarkListAnnotation2D.h"

namespace quor {

// The overlay's controller: keeps the list to draw next (the pending target) and a stale flag, and
// draws the skeleton late in the frame when the target changed. All of it runs on the main thread:
// the pose graph's thread hands its lists over through the main-thread queue (see
// PoseTrackingSolution), so the pending target and the flag need no lock.
class PoseLandmarkListAnnotationController2D : public engine::Component {
 public:
  struct Fields {
    engine::Ref<PoseLandmarkListAnnotation2D> annotation;
    bool visualizeZ = false;
  };
  Fields fields;

  // The mask the controller draws with: torso, arms and lower body.
  static constexpr BodyParts kMask = BodyParts::Torso | BodyParts::LeftArm | BodyParts::RightArm | BodyParts::LowerBody;

  // NOLINTBEGIN(readability-identifier-naming): the controller's properties keep the system's names.
  bool isMirrored() const { return isMirrored_; }
  // Set on the annotation too.
  void isMirrored(bool value);
  int rotationAngle() const { return rotationAngle_; }
  void rotationAngle(int value);
  bool isStale() const { return isStale_; }
  // NOLINTEND(readability-identifier-naming)

  // Sets the pending target, to be drawn late in the frame; it becomes stale when the new target or
  // the old one is present (two missing targets in a row change nothing).
  void DrawLater(std::shared_ptr<const platform::NormalizedLandmarkList> target);
  // Sets the pending target and draws it now.
  void DrawNow(std::shared_ptr<const platform::NormalizedLandmarkList> target);
  // Clears the stale flag and draws the pending target (none hides the skeleton).
  void SyncNow();

  ENGINE_COPY_FIELDS(PoseLandmarkListAnnotationController2D, fields)

 protected:
  // Late in every frame a stale controller draws.
  void OnLateUpdate() override;

 private:
  std::shared_ptr<const platform::NormalizedLandmarkList> currentTarget_;
  bool isStale_ = false;
  bool isMirrored_ = false;
  int rotationAngle_ = 0;
};

}  // namespace quor
