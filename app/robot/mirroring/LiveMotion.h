#pragma once

#include <optional>

#include "app/robot/mirroring/ArmAngles.h"
#include "app/robot/mirroring/TimeSmoothedQueueFloat.h"
#include "app/robot/mirroring/TimeSmoothedQueueVector2.h"
#include "app/robot/mirroring/TimeSmoothedQueueVector3.h"
#include "app/robot/useraction/RobotRotation.h"
#include "engine/math/Vector3.h"

namespace quor {

// What live mirroring makes of the user's body: each tracking sample adds the arm angles and the hip
// measures to four time-smoothed queues, and each frame reads them back as the four servo channels,
// a turn on the spot when the hips turned far enough within a short time, and a straight drive when
// the hips look wider or narrower while the user faces the camera. It holds no robot: the player
// sends what it gives.
class LiveMotion {
 public:
  // One tracking sample in the tracker's sides: world positions and the hips' image x.
  struct Sample {
    engine::Vector3 rightHip, leftHip, rightShoulder, leftShoulder, rightWrist, leftWrist;
    float rightHip2DX = 0, leftHip2DX = 0;
  };

  // Seconds looked back to detect a turn.
  static constexpr float SpinThresholdTime = 0.9f;
  // Degrees the hips must turn by within SpinThresholdTime for a turn on the spot.
  static constexpr float SpinAngle = 100;
  // Degrees within which the user faces the camera, for the arms to be read.
  static constexpr float FacingAngle = 35;
  // Degrees within which the hips face the camera, for a step to be read.
  static constexpr float StepFacingAngle = 20;
  // Change of the hips' image width (normalised units) that makes a step.
  static constexpr float StepWidth = 0.035f;

  LiveMotion();

  // Forgets every sample, the measured delays and the detection pauses, as a new session starts.
  void Reset();
  // Adds one sample: the hip queues always, the arm queues only while the user faces the camera.
  void Add(const Sample& sample);
  // A turn on the spot stamped at `clock` when the hips turned by SpinAngle or more since
  // SpinThresholdTime ago; no further turn is read for `rotation360time` seconds of frame time.
  std::optional<RobotRotation> DetectTurn(float clock, float rotation360time);
  // A straight drive stamped at `clock` when the hips' width changed by StepWidth or more from the
  // reference width while facing the camera; during the drive the reference follows the user.
  std::optional<RobotRotation> DetectStep(float clock, float movementTime);
  // The smoothed channels, none before the arm queues have values.
  std::optional<ArmChannels> Arms();
  // Whether the hip and left-arm queues have run out, so nothing more would move the robot.
  bool RunOut() const { return hipVector_.IsQueueEnded() && leftArm_.IsQueueEnded(); }

  // Whether hips at these world positions face the camera within FacingAngle.
  static bool Faces(engine::Vector3 leftHip, engine::Vector3 rightHip);
  // The angle of (v.x, v.z) from the x axis in degrees, positive when z >= 0; 0 for a zero vector.
  static float SignedAngle(engine::Vector3 v);

 private:
  TimeSmoothedQueueVector2 leftArm_{2};
  TimeSmoothedQueueVector2 rightArm_{2};
  TimeSmoothedQueueVector3 hipVector_{2};
  TimeSmoothedQueueFloat hipVector2D_{2};
  // Frame-clock times before which no turn, and no step, is read.
  float spinTimer_ = 0;
  float moveTimer_ = 0;
  // The reference hip width of step detection, taken at the first read of a session.
  float position_ = 0;
  bool firstMovement_ = false;
};

}  // namespace quor
