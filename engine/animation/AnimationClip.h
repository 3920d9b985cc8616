#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/curves/AnimationCurve.h"

namespace engine {

class Sprite;
class Transform;

// The transform values a clip can drive, each one float of the target's local transform.
enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  EulerX,
  EulerY,
  EulerZ,
  ScaleX,
  ScaleY,
  ScaleZ,
};

// One sprite shown from `time` on (until the next key) by the image on the target object.
struct SpriteKey {
  float time = 0;
  std::shared_ptr<engine::Sprite> sprite;
};

// What a clip does to one object: the object is found by its path below the animated object ("" is
// the animated object itself, "Body/Arm" a grandchild), then each present curve sets its property and
// the sprite keys, when there are any, choose the image's sprite.
struct ClipTarget {
  std::string path;
  std::array<std::optional<AnimationCurve>, 9> curves;  // by ClipProperty
  std::vector<SpriteKey> sprites;                       // in time order
};

// A keyframed animation of a length in seconds, listed by index in its animator file. A clip only
// writes what it animates; everything else on the targets keeps its value.
class AnimationClip {
 public:
  std::string name;
  float length = 1;
  std::vector<ClipTarget> targets;

  // The property named as in the files ("localPosition.x", "localEulerAngles.z", "localScale.y"),
  // or nothing for an unknown name.
  static std::optional<ClipProperty> PropertyNamed(std::string_view name);

  // Writes the clip's values at `time` seconds (0..length) onto the targets below `root`; targets
  // that are missing are skipped, so a clip made for a fuller rig still plays on a simpler one.
  void Sample(Transform& root, float time) const;
};

}  // namespace engine
