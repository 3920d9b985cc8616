/*
 * Recomputes the icon's uniform scale from its local depth in each update, after checking the
 * configured limit.
 */
#include "app/foundation/ui/IconScaleOnZ.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace quor {

// With maxZ 8, z = 2 gives 0.75 and z = 8 gives 0.
float IconScaleOnZ::ScaleAt(float z, float maxZ) { return z > maxZ ? 0.0f : 1.0f - z / maxZ; }

void IconScaleOnZ::OnUpdate() {
  const float maxZ = fields.maxZ;
  // The negated comparison also catches NaN, which a plain maxZ <= 0 would let through.
  if (!(maxZ > 0) || !std::isfinite(maxZ)) {
    if (!reported_)
      engine::Log::Error("IconScaleOnZ on '{}' needs a positive maxZ, not {}; it scales nothing.", Name(), maxZ);
    reported_ = true;
    return;
  }
  // A valid limit rearms the report, so a later bad one is logged again.
  reported_ = false;
  engine::Transform& transform = GetTransform();
  const float s = ScaleAt(transform.LocalPosition().z, maxZ);
  transform.LocalScale({s, s, s});
}

}  // namespace quor
