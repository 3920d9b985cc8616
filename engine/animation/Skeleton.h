#pragma once

#include <memory>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/math/Vector2.h"

namespace engine {

// A bone's pose: its local values, and the world transform made from them and its parent's (a 2 x 2
// matrix a b / c d and a translation, in the skeleton's space).
struct Bone {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  // A point of the bone's space in the skeleton's space (after UpdateWorldTransform).
  Vector2 ToSkeleton(float localX, float localY) const {
    return {a * localX + b * localY + worldX, c * localX + d * localY + worldY};
  }
};

struct Slot {
  engine::Color color = engine::Color::White();
  int attachment = -1;
};

// One pose of a skeleton: the current local values of its bones and slots, their world transforms,
// and a colour (with alpha) that tints the whole character.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }

  engine::Color Color() const { return color_; }
  void Color(engine::Color color) { color_ = color; }

  // Puts bones and slots back to the setup pose (the colour stays).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Computes the bones' world transforms from their local values, parents first.
  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  engine::Color color_ = engine::Color::White();
};

}  // namespace engine
