/*
 * Looks up the canvas at creation, then derives the rectangle's size from the canvas ratio at
 * start-up and, if asked, on each update.
 */
#include "app/foundation/screen/RotatedAspectEnvelope.h"

#include <cmath>

#include "app/foundation/screen/CanvasLookup.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace quor {

void RotatedAspectEnvelope::OnCreate() {
  canvasTransform = NearestParentCanvasRect(*this);
  myTransform = GetRectTransform();
  if (!canvasTransform || !myTransform)
    engine::Log::Error("RotatedAspectEnvelope on {} needs a rect transform inside a canvas.", GetSceneObject().Name());
}

void RotatedAspectEnvelope::OnStart() { Fit(); }

void RotatedAspectEnvelope::OnUpdate() {
  if (fields.updatable) Fit();
}

void RotatedAspectEnvelope::Fit() {
  // The negated comparison also turns away a NaN aspect.
  if (!canvasTransform || !myTransform || !(fields.aspect > 0)) return;
  engine::Rect canvas = canvasTransform->GetRect();
  if (!(canvas.width > 0) || !(canvas.height > 0)) return;
  float a = canvas.width / canvas.height;
  // The initial -1 differs from every positive ratio, so the first valid sizing always goes
  // through.
  if (std::fabs(a - lastCanvasAspect) < engine::Mathf::Epsilon) return;
  lastCanvasAspect = a;
  // A 1000 by 2000 canvas (ratio 0.5) with aspect 1.5 gives {2000, 3000}, seen after the turn as
  // 3000 wide and 2000 high.
  if (a < fields.aspect)
    myTransform->SizeDelta({canvas.height, canvas.height * fields.aspect});
  else
    myTransform->SizeDelta({canvas.width / fields.aspect, canvas.width});
}

}  // namespace quor
