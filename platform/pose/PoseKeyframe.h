#pragma once

namespace platform {

// One keyframe of a generated pose. Arm angles use the convention of the arm-angle formula the
// mirroring reads them with: for the direction d from wrist to shoulder, pitch = -asin(d.y) and
// yaw = atan2(d.x, d.z) in the body's frame, so an arm hanging down has pitch 90 and an arm pointing
// at the camera yaw 0; the right arm held out sideways has yaw 90 and the left arm yaw -90. The body
// yaw turns the whole body about the vertical through the hips in the same sense (it adds to the
// arms' yaw as the camera sees them); 180 faces away from the camera.
struct PoseKeyframe {
  // Seconds since the start of the script.
  double time = 0;
  float leftArmYaw = 0;
  float leftArmPitch = 90;
  float rightArmYaw = 0;
  float rightArmPitch = 90;
  float bodyYaw = 0;
  // The hips' width in the image (normalized units) when facing the camera: the person's distance.
  float hipWidth = 0.1f;
  // Whether a person is in view; without one the tracker gives no landmarks.
  bool present = true;
};

}  // namespace platform
