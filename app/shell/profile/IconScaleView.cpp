/*
 * Scales an icon's view by its selection flags. The start takes the target size at once; each late
 * update then eases towards the current target and stops writing once it is reached.
 */
#include "app/shell/profile/IconScaleView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace quor {

float IconScaleView::TargetScale() const {
  const Icon* icon = fields.icon.Get();
  if (!icon) return fields.other;
  if (icon->Scaled()) return fields.scaled;
  if (icon->ScaledPrimary()) return fields.primary;
  if (icon->ScaledSecondary()) return fields.secondary;
  if (icon->ScaledTertiary()) return fields.tertiary;
  return fields.other;
}

void IconScaleView::OnStart() {
  const float s = TargetScale();
  GetTransform().LocalScale({s, s, 1});
}

void IconScaleView::OnLateUpdate() {
  const float target = TargetScale();
  const float current = GetTransform().LocalScale().x;
  if (current == target) return;
  // Frame-rate independent easing; the last hundredth snaps so the size comes to rest.
  const float share = 1.0f - std::exp(-fields.easing * engine::Time::UnscaledDeltaTime());
  float next = current + (target - current) * share;
  if (std::abs(target - next) < 0.01f) next = target;
  GetTransform().LocalScale({next, next, 1});
}

}  // namespace quor
