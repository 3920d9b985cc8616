#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pose/ILandmarkSource.h"
#include "platform/pose/PoseKeyframe.h"

namespace platform {

// A landmark source that makes the 33 image and world landmarks of a person from keyframed poses:
// numbers are interpolated linearly between keyframes, presence holds from its keyframe on, and the
// last keyframe holds after the end. The landmarks keep the tracker's conventions: image x to the
// right and y downward (for a person facing the camera the left shoulder's x is the greater), world
// coordinates in metres around the hips' centre with y downward, x in the image's sense and z
// growing away from the camera.
class PoseGenerator final : public ILandmarkSource {
 public:
  // The names of the built-in scripts: "tpose" (arms down, a T-pose held for three seconds, arms
  // down again), "turn" (a body turn of 120 degrees in half a second), "step" (a step toward the
  // camera: the hips grow wider in the image) and "away" (turning to face away from the camera).
  static std::vector<std::string> ScriptNames();
  // The keyframes of a built-in script; throws ArgumentException for an unknown name.
  static std::vector<PoseKeyframe> Script(std::string_view name);

  // A generator for keyframes in ascending time (at least one); throws ArgumentException otherwise.
  // `aspect` is the camera image's width over its height, which keeps the image proportions.
  explicit PoseGenerator(std::vector<PoseKeyframe> keyframes, float aspect = 4.0f / 3.0f);

  // The pose at a time since the start of the script.
  PoseKeyframe PoseAt(double seconds) const;
  // The landmarks of one pose (no lists when nobody is present).
  PoseResult Landmarks(const PoseKeyframe& pose) const;

  PoseResult ResultAt(std::int64_t runTimeUs) const override;

 private:
  std::vector<PoseKeyframe> keyframes_;
  float aspect_;
};

}  // namespace platform
