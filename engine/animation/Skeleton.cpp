/*
 * Keeps a changeable pose over shared, read-only skeleton data, with bones and slots matching the
 * data's lists index for index. The setup methods write local values, and UpdateWorldTransform has
 * to run after such changes before world values are read.
 */
#include "engine/animation/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  // The local values must be in place before the world transforms are computed from them.
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    Bone& bone = bones_[i];
    bone.x = b.x;
    bone.y = b.y;
    bone.rotation = b.rotation;
    bone.scaleX = b.scaleX;
    bone.scaleY = b.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = {data_->slots[i].color, data_->slots[i].attachment};
}

void Skeleton::UpdateWorldTransform() {
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    float cos = std::cos(bone.rotation * kRadians), sin = std::sin(bone.rotation * kRadians);
    // Local matrix: rotation times scale.
    float la = cos * bone.scaleX, lb = -sin * bone.scaleY, lc = sin * bone.scaleX, ld = cos * bone.scaleY;
    int parent = data_->bones[i].parent;
    if (parent < 0) {
      bone.a = la;
      bone.b = lb;
      bone.c = lc;
      bone.d = ld;
      bone.worldX = bone.x;
      bone.worldY = bone.y;
      continue;
    }
    // Parents are listed earlier, so this one is already up to date. With a root parent at (10, 0)
    // turned 90 degrees, unscaled, a child at local (5, 0) lands at (10, 5).
    const Bone& p = bones_[static_cast<size_t>(parent)];
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
  }
}

}  // namespace engine
