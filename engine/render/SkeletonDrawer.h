#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class DrawContext;
class Skeleton;

// Draws a posed skeleton as sprites on its bones: each slot, in drawing order, shows its attachment
// as a quad placed by the slot's bone (the image stretched over it, or a fill of the attachment's
// colour without one), tinted by `tint`, the skeleton's colour, the slot's and the attachment's.
// Fully transparent slots, and images that were destroyed, draw nothing.
class SkeletonDrawer {
 public:
  // `skeletonToWorld` maps skeleton space (after Skeleton::UpdateWorldTransform) to the canvas's
  // world space, whose x and y are screen pixels.
  static void Draw(DrawContext& context, const Skeleton& skeleton, const Matrix4x4& skeletonToWorld, Color tint);
};

}  // namespace engine
