/*
 * Places the power band by moving its transform and then pinning its vertical anchors to the
 * window.
 */
#include "app/games/basket/BasketThrowRangeController.h"

#include "engine/ui/RectTransform.h"

namespace quor {

void BasketThrowRangeController::SetUp(float yTarget, float yBasketOffset) {
  engine::Transform& transform = GetTransform();
  if (!measured_) {
    bottom_ = transform.Position().y;
    const engine::SceneObject* top = fields.topValidPower.Get();
    fullHeight_ = top ? top->GetTransform().Position().y - bottom_ : 0;
    measured_ = true;
  }
  const engine::Vector3 now = transform.Position();
  // A bottom of 100, a full height of 400 and a yTarget of 0.5 give y 300.
  transform.Position({now.x, bottom_ + fullHeight_ * yTarget, 0});
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform);
  if (!rect) return;
  // Target 0.6 with offset 0.1 anchors the band from 0.5 to 0.7; zero offsets keep its edges on
  // those anchors.
  rect->AnchorMin({rect->AnchorMin().x, yTarget - yBasketOffset});
  rect->AnchorMax({rect->AnchorMax().x, yTarget + yBasketOffset});
  rect->OffsetMin({rect->OffsetMin().x, 0});
  rect->OffsetMax({rect->OffsetMax().x, 0});
}

}  // namespace quor
